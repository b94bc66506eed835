/*
 * Turns a data file's bytes into row state and thumbnail lines, and back again. Reading decodes
 * the text, splits each line that is not blank into fields that remember whether they were quoted,
 * and converts the numbers; the first fault ends it, keeping the lines before it and leaving
 * complete false. Writing doubles the quotes inside texts, which the splitter undoes. No state is
 * kept between calls.
 */
#include "browser/SheetDataFile.h"

#include "browser/SheetGeometry.h"
#include "platform/TextCodec.h"
#include "platform/VbError.h"
#include "platform/VbMath.h"

#include <optional>

namespace lv::sheetdata {

namespace {

struct Field {
    QString text;
    bool quoted = false;
};

// Splits one record at its commas; a quoted text may hold commas and doubled quotes.
std::optional<QVector<Field>> splitRecord(const QString &line)
{
    // A comma at the end adds an empty last field: 1,2, gives three fields, not two. The field
    // counts checked in parse rely on this.
    QVector<Field> fields;
    qsizetype i = 0;
    const qsizetype n = line.size();
    for (;;) {
        while (i < n && line[i] == u' ')
            ++i;
        Field f;
        if (i < n && line[i] == u'"') {
            f.quoted = true;
            ++i;
            for (;;) {
                if (i >= n)
                    return std::nullopt; // the text never ends
                // Two quotes in a row stand for one, a single quote closes the text: "a""b" is
                // read as a"b.
                if (line[i] == u'"') {
                    if (i + 1 < n && line[i + 1] == u'"') {
                        f.text += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                f.text += line[i++];
            }
            while (i < n && line[i] == u' ')
                ++i;
            // Only spaces may stand between the closing quote and the comma; "a"b is malformed,
            // not joined.
            if (i < n && line[i] != u',')
                return std::nullopt;
        } else {
            const qsizetype comma = line.indexOf(u',', i);
            const qsizetype end = comma < 0 ? n : comma;
            f.text = line.mid(i, end - i).trimmed();
            i = end;
        }
        fields.append(std::move(f));
        if (i >= n)
            return fields;
        ++i; // the comma
    }
}

int number(const Field &f)
{
    if (f.quoted)
        throw VbError(ErrNo::TypeMismatch, f.text);
    return vb::textToInt16(f.text);
}

QString quoted(const QString &text)
{
    QString q = text;
    q.replace(u'"', QLatin1String("\"\""));
    return u'"' + q + u'"';
}

bool rowStateIsPossible(const RowState &r)
{
    // The row height may reach 256 - 13 = 243, the tallest thumbnail for the largest cell.
    return r.top >= 0 && r.nextX >= 0 && r.nextX <= sheet::MaxWidth && r.rowHeight >= 0 && r.rowHeight <= sheet::MaxThumbAny;
}

} // namespace

Contents parse(const QByteArray &data, Key key)
{
    Contents c;
    // Tested before decoding, so an oversized file costs no further memory; the result is empty
    // and not complete.
    if (data.size() > MaxDataFileBytes)
        return c;
    const QStringList lines = text::lines(text::decode(data));
    bool first = true;
    try {
        for (const QString &raw : lines) {
            if (raw.trimmed().isEmpty())
                continue;
            const auto fields = splitRecord(raw);
            if (!fields)
                return c;
            if (first) {
                if (fields->size() != 3)
                    return c;
                const RowState r{number((*fields)[0]), number((*fields)[1]), number((*fields)[2])};
                if (!rowStateIsPossible(r))
                    return c;
                c.rows = r;
                c.hasRowState = true;
                first = false;
                continue;
            }
            if (fields->size() != 6)
                return c;
            Line l;
            if (key == Key::Name) {
                // Quoting tells the two kinds of file apart: an index file read by name stops here
                // at its first thumbnail, and a name file read by index makes number throw.
                if (!(*fields)[0].quoted)
                    return c;
                l.name = (*fields)[0].text;
            } else {
                l.index = number((*fields)[0]);
            }
            l.sizeText = (*fields)[1].text;
            l.top = number((*fields)[2]);
            l.left = number((*fields)[3]);
            l.width = number((*fields)[4]);
            l.height = number((*fields)[5]);
            c.lines.append(std::move(l));
        }
    } catch (const VbError &) {
        // A line is appended only after its last number converts, so c.lines never holds a
        // half-read one.
        return c;
    }
    // A file without even its first line was not written by us.
    c.complete = c.hasRowState;
    return c;
}

QByteArray write(const RowState &rows, const QVector<Line> &lines, Key key)
{
    QString out;
    const QString comma = QStringLiteral(",");
    out += QString::number(rows.top) + comma + QString::number(rows.nextX) + comma + QString::number(rows.rowHeight) + QLatin1String("\r\n");
    for (const Line &l : lines) {
        out += (key == Key::Name ? quoted(l.name) : QString::number(l.index)) + comma + quoted(l.sizeText) + comma
            + QString::number(l.top) + comma + QString::number(l.left) + comma + QString::number(l.width) + comma
            + QString::number(l.height) + QLatin1String("\r\n");
    }
    return text::encode(out);
}

} // namespace lv::sheetdata
