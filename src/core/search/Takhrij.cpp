#include "core/search/Takhrij.h"

#include <array>

namespace core::search {

namespace {

// Removed from the selection, in this order; nothing else is changed.
constexpr std::array<char16_t, 16> kRemoved = {
    u'\u060C', // ARABIC COMMA
    u'?',      // QUESTION MARK
    u'\u061F', // ARABIC QUESTION MARK
    u'\u064E', // FATHA
    u'\u0651', // SHADDA
    u'\u064B', // FATHATAN
    u'\u064F', // DAMMA
    u'\u064C', // DAMMATAN
    u'\u0650', // KASRA
    u'\u064D', // KASRATAN
    u'\u0652', // SUKUN
    u')',      // RIGHT PARENTHESIS
    u'(',      // LEFT PARENTHESIS
    u'[',      // LEFT SQUARE BRACKET
    u']',      // RIGHT SQUARE BRACKET
    u':',      // COLON
};

const QString kSalla = QStringLiteral("صلى الله");

// Words that never become key words; compared exactly.
const std::array<QString, 16> &stopWords()
{
    static const std::array<QString, 16> words = {
        QStringLiteral("صلى"),    QStringLiteral("الله"), QStringLiteral("عليه"),   QStringLiteral("وسلم"),
        QStringLiteral("النبي"),  QStringLiteral("رسول"), QStringLiteral("ضعيف"),   QStringLiteral("صحيح"),
        QStringLiteral("متواتر"), QStringLiteral("حديث"), QStringLiteral("دراسته"), QStringLiteral("موضوع"),
        QStringLiteral("مقطوع"),  QStringLiteral("مرسل"), QStringLiteral("فقال"),   QStringLiteral("وقال"),
    };
    return words;
}

bool isStopWord(QStringView word)
{
    for (const QString &s : stopWords()) {
        if (word == s)
            return true;
    }
    return false;
}

bool holdsAny(QStringView head, std::initializer_list<QStringView> markers)
{
    for (const QStringView m : markers) {
        if (head.contains(m))
            return true;
    }
    return false;
}

// The first "صلى الله" of the text; 1 when there is none, where the old
// program had position 0, from which no scan could start.
qsizetype sallaPosition(const QString &text)
{
    const qsizetype at = text.indexOf(kSalla);
    return at < 0 ? 1 : at + 1;
}

} // namespace

QString lineBreaksAsBlanks(const QString &selection)
{
    QString out = selection;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u == u'\u2029' || u == u'\u2028' || u == u'\n' || u == u'\r')
            c = u' ';
    }
    return out;
}

QString takhrijCleaned(const QString &selection)
{
    QString text = lineBreaksAsBlanks(selection);
    for (const char16_t c : kRemoved)
        text.remove(QChar(c));
    text += QStringLiteral("  ");
    return text;
}

qsizetype takhrijStart(const QString &cleaned)
{
    const QStringView head = QStringView(cleaned).left(100);
    qsizetype start = 1;
    if (holdsAny(head, {u"حدثنا", u" ثنا ", kSalla}))
        start = sallaPosition(cleaned);
    if (start == 1 && holdsAny(head, {u" رضي الله عنه ", u"زرنوق", u"قيدار سلوم"}))
        start = sallaPosition(cleaned);
    return start;
}

QStringList takhrijKeys(const QString &selection, int level)
{
    const QString text = takhrijCleaned(selection);
    QStringList keys;
    if (level < 1)
        return keys;
    qsizetype from = takhrijStart(text) - 1; // 0-based
    while (true) {
        const qsizetype blank = text.indexOf(u' ', from);
        if (blank < 0)
            break;
        const QStringView word = QStringView(text).mid(from, blank - from);
        if (!isStopWord(word) && word.size() > 3) {
            keys << word.toString();
            if (keys.size() >= level)
                break;
        }
        from = blank + 1;
    }
    return keys;
}

} // namespace core::search
