/*
 * Matches the whole text against fixed spellings, case included, and leaves kind Unknown when none
 * fits. Only the file commands need real parsing: readQuoted takes the path and leaves pos behind
 * its closing quote, then parseCommand checks that nothing but the exact ending remains.
 * turnLetter serves both Rotate and FileOpenEx.
 */
#include "GvCommand.h"

namespace gv {

namespace {

// Reads a quoted path at `text[pos]` with doubled quotes inside; moves `pos` past its end.
bool readQuoted(const QString &text, qsizetype &pos, QString &path)
{
    if (pos >= text.size() || text[pos] != u'"')
        return false;
    path.clear();
    for (qsizetype i = pos + 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            // A pair of quotes stands for one: "a""b" gives a"b. A quote without a second one ends
            // the path.
            if (i + 1 < text.size() && text[i + 1] == u'"') {
                path += u'"';
                ++i;
                continue;
            }
            pos = i + 1;
            return true;
        }
        if (c == u'\n' || c == u'\r' || c == QChar(0))
            return false;
        path += c;
    }
    return false;
}

char turnLetter(QStringView s)
{
    if (s == u"L")
        return 'L';
    if (s == u"R")
        return 'R';
    return 0;
}

} // namespace

Command parseCommand(const QString &text)
{
    Command c;
    if (text == u"ClipCopy()")
        c.kind = Command::ClipCopy;
    else if (text == u"ClipPaste()")
        c.kind = Command::ClipPaste;
    else if (text == u"ExitGV()")
        c.kind = Command::Exit;
    else if (text == u"ShowGV(OFF)" || text == u"ShowGV(ON)") {
        c.kind = Command::ShowWindow;
        c.show = text == u"ShowGV(ON)";
    } else if (text.startsWith(u"Rotate(") && text.endsWith(u')') && text.size() == 9) {
        // Nine characters are the 7 of Rotate( plus one letter and the bracket, so index 7 is the
        // letter.
        c.turn = turnLetter(QStringView(text).sliced(7, 1));
        if (c.turn)
            c.kind = Command::Rotate;
    } else if (text.startsWith(u"FileOpen(") || text.startsWith(u"FileOpenEx(")) {
        const bool ex = text.startsWith(u"FileOpenEx(");
        // The prefix lengths, which put pos on the opening quote.
        qsizetype pos = ex ? 11 : 9;
        QString path;
        if (!readQuoted(text, pos, path) || path.isEmpty())
            return {};
        // For FileOpenEx the rest must be three characters, such as ,R) with the letter in the
        // middle.
        const QStringView rest = QStringView(text).sliced(pos);
        if (!ex && rest == u")") {
            c.kind = Command::FileOpen;
        } else if (ex && rest.size() == 3 && rest.front() == u',' && rest.back() == u')' && turnLetter(rest.sliced(1, 1))) {
            c.kind = Command::FileOpen;
            c.turn = turnLetter(rest.sliced(1, 1));
        } else {
            return {};
        }
        c.path = path;
    }
    return c;
}

} // namespace gv
