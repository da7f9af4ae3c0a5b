#pragma once

#include <QString>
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
    // True when the pattern holds no wildcard: a plain (case-blind) substring test suffices.
    bool isLiteral() const;

    struct Token;

private:
    std::vector<Token> m_tokens;
};

// Registers the SQL function jetlike(text, pattern) on a connection; an invalid
// pattern fails that one statement with BadPattern.
void registerJetLike(sqlite3 *db);

} // namespace db
