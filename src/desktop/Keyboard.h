#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace desktop {

// Activates a keyboard layout named by a Windows layout identifier such as
// "00000401" (Arabic) and puts the previous one back at exit.
class KeyboardLayout
{
public:
    virtual ~KeyboardLayout() = default;

    // Whether the named layout is active afterwards.
    virtual bool activate(const QString &layoutId) = 0;
    // Goes back to the layout active before the first switch; true when there
    // was nothing to undo or it was undone.
    virtual bool restore() = 0;
};

// X11 with XKB: locks the keyboard to a group the user has already configured.
// The configured groups themselves are never changed; elsewhere it answers false.
class XkbKeyboardLayout final : public KeyboardLayout
{
public:
    bool activate(const QString &layoutId) override;
    bool restore() override;

private:
    std::optional<int> m_previousGroup;
};

// Keeps the active layout in a member; a layout outside `installed` cannot be activated.
class FakeKeyboardLayout final : public KeyboardLayout
{
public:
    QStringList installed{QStringLiteral("00000409"), QStringLiteral("00000401")};
    QString active = QStringLiteral("00000409");
    std::vector<QString> activated; // every identifier asked for, in order
    int restoreCount = 0;

    bool activate(const QString &layoutId) override;
    bool restore() override;

private:
    std::optional<QString> m_previous;
};

// The 0-based XKB group that carries the layout named by layoutId, from the
// groups' names (e.g. "Arabic") or else the symbols name (e.g. "pc+us+ara:2+inet(evdev)").
std::optional<int> findLayoutGroup(const QString &layoutId, const QStringList &groupNames,
                                   const QString &symbols);

} // namespace desktop
