#pragma once
// The name tests of the folder listing: the pieces of the search pattern, the folder's
// wildcards (case-insensitive), the archive listing's own pattern test (case-sensitive) and the
// Photo CD index files that are never listed.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>

namespace lv {

// The pieces of SearchPat, split at ';', in order. A piece whose first '.' is its last
// character loses that '.'. Empty pieces (";;" or a ';' at the end) stand for nothing and are
// left out.
QStringList searchPieces(const QString &searchPat);

// "info.pcd" and "overview.pcd", in any case.
bool isPhotoCdIndex(QStringView name);

// A wildcard of the folder listing: '*' any run of characters, '?' any one, everything else
// itself, compared case-insensitively. Names are given case-folded (QString::toCaseFolded),
// so that a folder of many names is folded once for all its patterns.
class FoldedWildcard
{
public:
    explicit FoldedWildcard(const QString &pattern);
    bool matches(QStringView foldedName) const;

private:
    enum class Shape { Any, Suffix, General };
    QString pattern_;   // folded
    QString suffix_;    // Shape::Suffix: the text after the leading '*'
    Shape shape_ = Shape::General;
};

// The archive listing's pattern test, letters compared case-sensitively: '*' any run, '?' any
// one character, '#' any digit, "[abc]" or "[a-z]" one character of the set, "[!abc]" one
// outside it. A pattern with an unclosed '[' matches nothing.
class LikePattern
{
public:
    explicit LikePattern(const QString &pattern);
    bool matches(QStringView name) const;

private:
    struct Token {
        enum Kind { Literal, AnyOne, AnyRun, Digit, Set } kind;
        QChar literal;
        bool negated = false;
        QVector<QPair<QChar, QChar>> ranges;
        bool accepts(QChar c) const;
    };
    QVector<Token> tokens_;
    bool valid_ = true;
};

} // namespace lv
