/*
 * Compiles the old engine's LIKE patterns into a list of tokens, matches texts against that list,
 * and offers the matcher to SQLite as the SQL function jetlike. The constructor walks the pattern
 * once, code point by code point: it merges each run of "*" into one AnyRun token, and it turns a
 * bracket list into a Set token, or into a Char token when the list holds a single character.
 * matches() walks the text by code point and keeps one point to return to, at the latest AnyRun.
 * jetLike() keeps the compiled pattern as auxdata on its second argument, so a later call in the
 * same statement can reuse it while SQLite still holds it.
 */
#include "db/JetPattern.h"

#include "db/Error.h"
#include "db/Fold.h"
#include "db/Utf8.h"

#include <QChar>
#include <QList>
#include <algorithm>
#include <memory>
#include <sqlite3.h>

namespace db {

namespace {

using Token = JetPattern::Token;

// The description is the shared prefix plus the quoted pattern, e.g. "Invalid pattern string:
// '[a'.".
Error badPattern(const QString &pattern)
{
    return Error(ErrorCode::BadPattern, badPatternPrefix() + QStringLiteral(": '%1'.").arg(pattern));
}

// The opposite of foldLatin: ASCII a–z are shifted up, other Latin letters go through
// QChar::toUpper, and every other script is returned unchanged.
char32_t upperLatin(char32_t c)
{
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c;
    return QChar::script(c) == QChar::Script_Latin ? QChar::toUpper(c) : c;
}

// Both the written and the folded form are kept, so matchesOne tries an exact comparison first and
// then a Latin case-blind one.
Token charToken(char32_t c)
{
    Token t;
    t.kind = Token::Kind::Char;
    t.ch = c;
    t.folded = foldLatin(c);
    return t;
}

// The code point at index i of text and its length in UTF-16 units.
char32_t codePointAt(const QString &text, qsizetype i, qsizetype &length)
{
    // A lone surrogate that has no partner counts as one character of length 1.
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        length = 2;
        return QChar::surrogateToUcs4(c, text.at(i + 1));
    }
    length = 1;
    return c.unicode();
}

} // namespace

QString badPatternPrefix()
{
    return QStringLiteral("Invalid pattern string");
}

// A Set tests the character, its folded form and its upper form against each range, so "[A-Z]"
// accepts "b" and "[a-c]" accepts "B". AnyRun never matches here; matches() deals with it before
// calling.
bool JetPattern::Token::matchesOne(char32_t c) const
{
    switch (kind) {
    case Kind::Char:
        return c == ch || foldLatin(c) == folded;
    case Kind::AnyOne:
        return true;
    case Kind::Digit:
        return c >= '0' && c <= '9';
    case Kind::Set: {
        const char32_t lower = foldLatin(c);
        const char32_t upper = upperLatin(c);
        bool in = false;
        for (const auto &[lo, hi] : ranges) {
            if ((c >= lo && c <= hi) || (lower >= lo && lower <= hi) || (upper >= lo && upper <= hi)) {
                in = true;
                break;
            }
        }
        // Exclusive or: a negated set accepts exactly the characters that no range holds.
        return in != negated;
    }
    case Kind::AnyRun:
        break;
    }
    return false;
}

JetPattern::JetPattern(const QString &pattern)
{
    // Code points rather than UTF-16 units, so a character outside the BMP becomes one token.
    const QList<uint> p = pattern.toUcs4();
    const qsizetype n = p.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char32_t c = p[i];
        if (c == '*') {
            // "a**b" gives the tokens a, AnyRun, b, the same as "a*b".
            if (m_tokens.empty() || m_tokens.back().kind != Token::Kind::AnyRun) {
                Token t;
                t.kind = Token::Kind::AnyRun;
                m_tokens.push_back(t);
            }
        } else if (c == '?') {
            Token t;
            t.kind = Token::Kind::AnyOne;
            m_tokens.push_back(t);
        } else if (c == '#') {
            Token t;
            t.kind = Token::Kind::Digit;
            m_tokens.push_back(t);
        } else if (c == '[') {
            // The first "]" closes the list; inside it every wildcard is literal.
            qsizetype close = i + 1;
            // Searching stops at the first "]". So "[]]" is read as "[]" (empty) followed by a
            // literal "]".
            while (close < n && p[close] != ']')
                ++close;
            if (close >= n)
                throw badPattern(pattern);
            qsizetype k = i + 1;
            const qsizetype end = close;
            // The loop's ++i then resumes just after the "]".
            i = close;
            if (k == end) // "[]" stands for the empty text
                continue;
            Token t;
            t.kind = Token::Kind::Set;
            // "!" negates only when something follows it: "[!]" is a list holding "!" alone, and
            // it becomes the Char token "!".
            if (p[k] == '!' && end - k > 1) {
                t.negated = true;
                ++k;
            }
            while (k < end) {
                // A range needs three code points before the "]". In "[a-]" the "-" is the last
                // one, so "a" and "-" are both taken as literals.
                if (k + 2 < end && p[k + 1] == '-') {
                    // A reversed range such as "[z-a]" is refused.
                    if (p[k] > p[k + 2])
                        throw badPattern(pattern);
                    t.ranges.emplace_back(p[k], p[k + 2]);
                    k += 3;
                } else {
                    t.ranges.emplace_back(p[k], p[k]);
                    ++k;
                }
            }
            // "[*]" and the like are single characters; keeping them so lets isLiteral() see them.
            const bool single = !t.negated && t.ranges.size() == 1 && t.ranges[0].first == t.ranges[0].second;
            m_tokens.push_back(single ? charToken(t.ranges[0].first) : t);
        } else {
            // Everything else, "%" and "_" included, matches only itself (Latin letters
            // case-blind).
            m_tokens.push_back(charToken(c));
        }
    }
}

bool JetPattern::isValid(const QString &pattern)
{
    // Compiles the pattern and throws it away; only whether the constructor threw matters.
    try {
        JetPattern check(pattern);
        return true;
    } catch (const Error &) {
        return false;
    }
}

bool JetPattern::isLiteral() const
{
    // True also for an empty pattern, which has no tokens.
    return std::all_of(m_tokens.begin(), m_tokens.end(),
                       [](const Token &t) { return t.kind == Token::Kind::Char; });
}

QString JetPattern::literalText() const
{
    // In a literal pattern every token is a Char. Tokens of other kinds are skipped.
    QString out;
    for (const Token &t : m_tokens) {
        if (t.kind != Token::Kind::Char)
            continue;
        // Not QString::fromUcs4: it takes a leading U+FEFF for a byte order mark and drops it.
        if (QChar::requiresSurrogates(t.ch)) {
            out += QChar(QChar::highSurrogate(t.ch));
            out += QChar(QChar::lowSurrogate(t.ch));
        } else {
            out += QChar(char16_t(t.ch));
        }
    }
    return out;
}

bool JetPattern::matches(const QString &text) const
{
    return matches(text, {});
}

// Example, "a*c" against "abcbc": "a" matches, then "*" is saved with the text at 1. "b" fails
// against "c", so the text resumes at 2. "c" matches, but "b" is left over with no tokens to match
// it. Resuming at 3 fails, and resuming at 4 matches the last "c", so the result is true.
bool JetPattern::matches(const QString &text, const Progress &tested) const
{
    // Greedy matching with a return to the last "*" only: time bounded by
    // text length times pattern length, whatever the pattern.
    const std::size_t m = m_tokens.size();
    const qsizetype n = text.size();
    std::size_t pi = 0;
    qsizetype ti = 0;
    std::size_t starToken = 0;
    bool haveStar = false;
    qsizetype starText = 0;
    qsizetype steps = 0;
    while (ti < n) {
        // The step counter goes back to zero after each report. The remainder is reported after
        // the loop.
        if (tested && ++steps == ProgressSteps) {
            steps = 0;
            if (!tested(ProgressSteps))
                return false;
        }
        // The star first takes no characters, and matching goes on with the next token.
        if (pi < m && m_tokens[pi].kind == Token::Kind::AnyRun) {
            haveStar = true;
            starToken = pi++;
            starText = ti;
            continue;
        }
        qsizetype length = 1;
        const char32_t c = codePointAt(text, ti, length);
        // Once pi reaches m, any text still left falls through to the return to the star.
        if (pi < m && m_tokens[pi].matchesOne(c)) {
            ++pi;
            ti += length;
            continue;
        }
        if (!haveStar)
            return false;
        // Return to the star: it takes one more code point, and matching starts again at the token
        // after it.
        pi = starToken + 1;
        // Only the length is wanted, so that a surrogate pair is taken as a whole.
        codePointAt(text, starText, length);
        starText += length;
        ti = starText;
    }
    // Stars at the end of the pattern can match the empty rest of the text.
    while (pi < m && m_tokens[pi].kind == Token::Kind::AnyRun)
        ++pi;
    if (tested && !tested(steps))
        return false;
    return pi == m;
}

namespace {

// A null pointer from SQLite gives a null QString.
QString argumentText(sqlite3_value *value)
{
    // As stored (UTF-8): a conversion to UTF-16 would turn U+FFFE and U+FFFF into U+FFFD.
    const auto *data = reinterpret_cast<const char *>(sqlite3_value_text(value));
    if (!data)
        return QString();
    return textFromUtf8(data, sqlite3_value_bytes(value));
}

// SQLite calls this when it drops the kept pattern.
void deletePattern(void *pattern)
{
    delete static_cast<JetPattern *>(pattern);
}

void jetLike(sqlite3_context *context, int, sqlite3_value **argv)
{
    // If either argument is SQL NULL, the result is NULL, not 0.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    try {
        const QString text = argumentText(argv[0]);
        // Auxdata slot 1 belongs to the pattern argument, argv[1].
        if (const auto *cached = static_cast<const JetPattern *>(sqlite3_get_auxdata(context, 1))) {
            sqlite3_result_int(context, cached->matches(text) ? 1 : 0);
            return;
        }
        // Compiling here may throw BadPattern, which the handler below turns into an SQL error.
        auto pattern = std::make_unique<JetPattern>(argumentText(argv[1]));
        sqlite3_result_int(context, pattern->matches(text) ? 1 : 0);
        // The engine may drop the kept pattern at once, so it is not used after this.
        sqlite3_set_auxdata(context, 1, pattern.release(), deletePattern);
    } catch (const Error &e) {
        const QString message = e.description();
        // The length is given in bytes: two for each UTF-16 unit.
        sqlite3_result_error16(context, message.utf16(), static_cast<int>(message.size() * 2));
    } catch (...) {
        // Any other exception becomes a plain SQL error, so no exception passes through SQLite's C
        // code.
        sqlite3_result_error(context, "jetlike failed", -1);
    }
}

} // namespace

void registerJetLike(sqlite3 *db)
{
    // The function takes two arguments and is marked deterministic and innocuous: its result
    // depends only on those arguments.
    sqlite3_create_function_v2(db, "jetlike", 2, SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                               nullptr, jetLike, nullptr, nullptr, nullptr);
}

} // namespace db
