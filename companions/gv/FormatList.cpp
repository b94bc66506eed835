/*
 * Turns the decoder's readable formats into text rows in their given order; rows past
 * MostFormatLines are dropped, and the comment lines do not count.
 */
#include "FormatList.h"

#include "PictureDecoder.h"

namespace gv {

QByteArray formatListText()
{
    QByteArray text = "# The picture formats that GV reads, made when GV was built.\r\n"
                      "# extension,description\r\n";
    int lines = 0;
    for (const Format &f : readableFormats()) {
        if (++lines > MostFormatLines)
            break;
        text += f.ext.toUtf8() + ',' + f.description.toUtf8() + "\r\n";
    }
    return text;
}

} // namespace gv
