#pragma once

#include <QString>

#include <functional>
#include <utility>
#include <vector>

struct sqlite3;

namespace db {

// The pattern language of the old engine's LIKE: * any run, ? one character,
// # one digit, [list] / [!list] with ranges; Latin letters case-blind; every
// other character (', %, _) stands for itself. An unclosed "[" is an error.
class JetPattern final
{
public:
    explicit JetPattern(const QString &pattern); // throws Error(BadPattern)
    static bool isValid(const QString &pattern);
    bool matches(const QString &text) const;
    // The same, telling `tested` how many steps it has taken about every
    // ProgressSteps steps and once at the end (a step tests one character
    // against one token); false from it gives up, and the answer is false.
    static constexpr qsizetype ProgressSteps = 65536;
    using Progress = std::function<bool(qsizetype steps)>;
    bool matches(const QString &text, const Progress &tested) const;
    // True when the pattern holds no wildcard: a plain (case-blind) substring test suffices.
    bool isLiteral() const;
    // The characters a literal pattern stands for ("[*]" gives "*").
    QString literalText() const;

    struct Token
    {
        enum class Kind { Char, AnyOne, Digit, Set, AnyRun };
        Kind kind = Kind::Char;
        char32_t ch = 0;     // Char: as written
        char32_t folded = 0; // Char: Latin case folded
        bool negated = false;
        std::vector<std::pair<char32_t, char32_t>> ranges; // Set
        bool matchesOne(char32_t c) const;
    };

private:
    std::vector<Token> m_tokens;
};

// Descriptions of a bad pattern begin with this text, in Error and in SQL.
QString badPatternPrefix();

// Registers the SQL function jetlike(text, pattern) on a connection; an invalid
// pattern fails that one statement with BadPattern.
void registerJetLike(sqlite3 *db);

} // namespace db
