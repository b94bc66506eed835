/*
 * Turns the text listing of an archive into picture entries. The search pattern is compiled once,
 * then each line long enough to hold a member is tried against the selected type rows, and a name
 * cut out of it becomes an entry if it passes the name checks and one of the patterns.
 */
#include "browser/ArchiveListing.h"

#include "browser/NamePatterns.h"
#include "platform/FileSystem.h"

#include <vector>

namespace lv {

namespace {
// Headers, rules and totals are 70 characters or shorter; member lines are longer.
constexpr qsizetype ShortestMemberLine = 71;
} // namespace

QVector<PictEntry> picturesInListing(const QString &listing, const TypeTableState &types, const QString &searchPat,
                                     const QString &folder, const QString &archive)
{
    QVector<PictEntry> result;
    std::vector<LikePattern> patterns;
    for (const QString &piece : searchPieces(searchPat))
        patterns.emplace_back(piece);

    qsizetype start = 0;
    // Only text closed by a line feed is read; a last line without one is ignored.
    for (qsizetype lf = listing.indexOf(u'\n'); lf >= 0; start = lf + 1, lf = listing.indexOf(u'\n', start)) {
        const QStringView line = QStringView(listing).mid(start, lf - start);
        if (line.size() < ShortestMemberLine)
            continue;
        for (int row = 0; row <= types.TypeLast; ++row) {
            const TypeEntry &type = types.TypeTable[row];
            if (!type.Selected || type.Kind == TypeKind::Lzh)
                continue;
            // The blank after the extension marks the end of the name, so ".jpg " is not found in
            // "a.jpgx ".
            const QString extension = u'.' + type.Ext + u' ';
            const qsizetype dot = line.indexOf(extension, 0, Qt::CaseInsensitive);
            if (dot < 0)
                continue;
            // The first two characters of the line are not part of the name.
            const QString member = line.mid(2, dot + 1 + type.Ext.size() - 2).toString();
            if (isPhotoCdIndex(member) || !FileSystem::nameIsCarriable(member))
                continue;
            for (const LikePattern &pattern : patterns) {
                if (!pattern.matches(member))
                    continue;
                PictEntry p;
                p.Folder = folder;
                p.FileName = archive + u'|' + member;
                p.TypeNo = row + TypeNoArchive;
                result.append(std::move(p));
                // Several matching patterns still give one entry for this row.
                break;
            }
        }
    }
    return result;
}

} // namespace lv
