/*
 * Reads and writes a search dialog's remembered scope, book and option texts in one section of the
 * settings file, and maps each dialog's option buttons to the short texts stored there. restore
 * checks the stored positions against the current list sizes before using them. save writes the
 * whole section in a single call.
 */
#include "core/dialogs/RememberedChoices.h"

#include "platform/IniFile.h"

namespace core::dialogs {

namespace {

bool parseNumber(const QString &text, int *value)
{
    bool ok = false;
    // Surrounding white space is ignored, so " 3 " parses as 3; text that is not a whole number
    // leaves *value unchanged and returns false.
    const int v = text.trimmed().toInt(&ok);
    if (ok)
        *value = v;
    return ok;
}

} // namespace

RememberedChoices::RememberedChoices(QString section, QString file)
    : m_section(std::move(section)), m_file(std::move(file))
{
}

Choices RememberedChoices::restore(int scopeCount, int bookCount) const
{
    Choices c;
    int v = 0;
    c.combo1 = 0;
    // A stored 5 fails v < 4 and combo1 stays 0; a stored -3 passes both tests and is raised to
    // -1.
    if (parseNumber(platform::read_ini(m_section, QStringLiteral("combo1"), m_file), &v) && v < 4 &&
        v < scopeCount)
        c.combo1 = v < -1 ? -1 : v;
    c.combo2 = -1;
    if (parseNumber(platform::read_ini(m_section, QStringLiteral("combo2"), m_file), &v) && v >= 0 &&
        v < bookCount)
        c.combo2 = v;
    c.moamel = platform::read_ini(m_section, QStringLiteral("moamel"), m_file);
    c.noo = platform::read_ini(m_section, QStringLiteral("noo"), m_file);
    return c;
}

bool RememberedChoices::save(const Choices &c, QString *error) const
{
    // One replacement of the file: a write stopped half-way never leaves a new
    // scope with the old book or options.
    std::vector<platform::IniEntry> entries{{QStringLiteral("combo1"), QString::number(c.combo1)},
                                            {QStringLiteral("combo2"), QString::number(c.combo2)}};
    if (!c.moamel.isEmpty())
        entries.push_back({QStringLiteral("moamel"), c.moamel});
    if (!c.noo.isEmpty())
        entries.push_back({QStringLiteral("noo"), c.noo});
    return platform::write_ini_section(m_section, entries, m_file, error);
}

QString moamelText(bool option1Either, bool option2Both)
{
    // The first set option wins; with neither set the text is empty, and save leaves it out of the
    // file.
    if (option1Either)
        return QStringLiteral("aw");
    if (option2Both)
        return QStringLiteral("wa");
    return {};
}

QString advancedNooText(bool option3Affixes, bool option4Exact)
{
    if (option3Affixes)
        return QStringLiteral("la");
    if (option4Exact)
        return QStringLiteral("mo");
    return {};
}

QString fastNooText(bool option1Exact, bool option2Affixes)
{
    // Unlike the advanced dialog, affixes win over exact when both are set.
    if (option2Affixes)
        return QStringLiteral("la");
    if (option1Exact)
        return QStringLiteral("mo");
    return {};
}

QString nearNooText(bool option1Any, bool option2Before, bool option3After)
{
    if (option1Any)
        return QStringLiteral("any");
    if (option2Before)
        return QStringLiteral("before");
    if (option3After)
        return QStringLiteral("next");
    return {};
}

} // namespace core::dialogs
