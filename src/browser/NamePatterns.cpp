/*
 * Splits a search pattern into pieces and tests file names against two kinds of wildcard. Both
 * classes prepare the pattern once in the constructor, so that matches can run over many names
 * without changing the object: FoldedWildcard folds the text and picks a shortcut where it can,
 * LikePattern turns it into tokens. Both then walk name and pattern together and, on a mismatch,
 * go back to the last '*' and let it take one character more.
 */
#include "browser/NamePatterns.h"

namespace lv {

QStringList searchPieces(const QString &searchPat)
{
    QStringList pieces;
    for (const QString &raw : searchPat.split(u';')) {
        if (raw.isEmpty())
            continue;
        QString piece = raw;
        // "readme." becomes "readme", but "a.b." stays, as its first '.' is not its last
        // character. Without a '.' indexOf gives -1, which would equal size - 1 for an empty
        // piece, so those are skipped above.
        if (piece.indexOf(u'.') == piece.size() - 1)
            piece.chop(1);
        pieces.append(piece);
    }
    return pieces;
}

bool isPhotoCdIndex(QStringView name)
{
    return name.compare(u"info.pcd", Qt::CaseInsensitive) == 0 || name.compare(u"overview.pcd", Qt::CaseInsensitive) == 0;
}

FoldedWildcard::FoldedWildcard(const QString &pattern) : pattern_(pattern.toCaseFolded())
{
    const QStringView rest = QStringView(pattern_).mid(1);
    if (pattern_ == u"*")
        shape_ = Shape::Any;
    else if (pattern_.startsWith(u'*') && !rest.contains(u'*') && !rest.contains(u'?')) {
        // "*.bmp": the common case, a plain comparison of the name's end.
        shape_ = Shape::Suffix;
        suffix_ = rest.toString();
    }
}

bool FoldedWildcard::matches(QStringView name) const
{
    switch (shape_) {
    case Shape::Any: return true;
    case Shape::Suffix: return name.endsWith(suffix_);
    case Shape::General: break;
    }
    // One backtrack point per '*': linear in practice, never exponential.
    const QStringView p(pattern_);
    // starP is the last '*' met and starN the name position where its run currently ends. For
    // "a*bc" on "abbc", 'b' matches at 1 but 'c' fails at 2, so the run grows by one and "bc"
    // matches from 2.
    qsizetype n = 0, i = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (i < p.size() && (p[i] == u'?' || p[i] == name[n])) {
            ++n;
            ++i;
        } else if (i < p.size() && p[i] == u'*') {
            starP = i++;
            starN = n;
        } else if (starP >= 0) {
            i = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up; only further '*' can still match, each with an empty run.
    while (i < p.size() && p[i] == u'*')
        ++i;
    return i == p.size();
}

bool LikePattern::Token::accepts(QChar c) const
{
    switch (kind) {
    case Literal: return c == literal;
    case AnyOne: return true;
    case Digit: return c >= u'0' && c <= u'9';
    case Set: {
        bool inSet = false;
        for (const auto &r : ranges)
            inSet = inSet || (c >= r.first && c <= r.second);
        // An empty negated set, "[!]", has no ranges and so accepts any character.
        return inSet != negated;
    }
    case AnyRun: break;
    }
    return false;
}

LikePattern::LikePattern(const QString &pattern)
{
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'*') {
            if (tokens_.isEmpty() || tokens_.last().kind != Token::AnyRun)
                tokens_.append(Token{Token::AnyRun, {}, false, {}});
        } else if (c == u'?') {
            tokens_.append(Token{Token::AnyOne, {}, false, {}});
        } else if (c == u'#') {
            tokens_.append(Token{Token::Digit, {}, false, {}});
        } else if (c == u'[') {
            const qsizetype close = pattern.indexOf(u']', i + 1);
            // The tokens gathered so far stay, but valid_ makes matches refuse every name.
            if (close < 0) {
                valid_ = false;
                return;
            }
            QStringView body = QStringView(pattern).mid(i + 1, close - i - 1);
            i = close;
            // "[]" stands for no character at all.
            if (body.isEmpty())
                continue;
            Token set{Token::Set, {}, false, {}};
            if (body.startsWith(u'!')) {
                set.negated = true;
                body = body.mid(1);
            }
            for (qsizetype k = 0; k < body.size(); ++k) {
                // A '-' makes a range only between two characters: "[a-z]" is one range, while
                // "[a-]" holds 'a' and '-' themselves.
                if (k + 2 < body.size() && body[k + 1] == u'-') {
                    set.ranges.append({body[k], body[k + 2]});
                    k += 2;
                } else {
                    set.ranges.append({body[k], body[k]});
                }
            }
            tokens_.append(set);
        } else {
            tokens_.append(Token{Token::Literal, c, false, {}});
        }
    }
}

bool LikePattern::matches(QStringView name) const
{
    if (!valid_)
        return false;
    // Every token but '*' takes exactly one character, so one backtrack point per '*' suffices.
    qsizetype n = 0, t = 0, starT = -1, starN = 0;
    const qsizetype count = tokens_.size();
    while (n < name.size()) {
        if (t < count && tokens_[t].kind != Token::AnyRun && tokens_[t].accepts(name[n])) {
            ++n;
            ++t;
        } else if (t < count && tokens_[t].kind == Token::AnyRun) {
            starT = t++;
            starN = n;
        } else if (starT >= 0) {
            t = starT + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (t < count && tokens_[t].kind == Token::AnyRun)
        ++t;
    return t == count;
}

} // namespace lv
