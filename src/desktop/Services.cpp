/*
 * Hands out the display-mode switcher and keyboard layout the program talks to: each accessor
 * returns the override a test installed, or else a real instance built on first use and kept until
 * exit. FakePlatform installs its own fake members and a pretended screen when constructed and
 * clears all three when destroyed, so it must outlive every call meant to reach the fakes.
 */
#include "desktop/Services.h"

namespace desktop {

namespace {

DisplayModeSwitcher *&switcherOverride()
{
    // Returned by reference so the setters can assign it in place; null means no override, and the
    // real service is used.
    static DisplayModeSwitcher *switcher = nullptr;
    return switcher;
}

KeyboardLayout *&keyboardOverride()
{
    static KeyboardLayout *layout = nullptr;
    return layout;
}

} // namespace

DisplayModeSwitcher &displayModeSwitcher()
{
    // The real switcher lives as long as the program, so the mode kept at
    // start-up is still there for the restore at exit.
    static XRandrDisplayModeSwitcher real;
    return switcherOverride() ? *switcherOverride() : real;
}

KeyboardLayout &keyboardLayout()
{
    static XkbKeyboardLayout real;
    return keyboardOverride() ? *keyboardOverride() : real;
}

void setDisplayModeSwitcher(DisplayModeSwitcher *switcher)
{
    switcherOverride() = switcher;
}

void setKeyboardLayout(KeyboardLayout *layout)
{
    keyboardOverride() = layout;
}

bool activateKeyboardLayout(const QString &layoutId)
{
    return keyboardLayout().activate(layoutId);
}

bool restoreKeyboardLayout()
{
    return keyboardLayout().restore();
}

FakePlatform::FakePlatform(const ScreenInfo &screen)
{
    setScreenOverride(screen);
    setDisplayModeSwitcher(&display);
    setKeyboardLayout(&keyboard);
}

// Clears the overrides so later calls fall back to the real services before the fake members are
// destroyed.
FakePlatform::~FakePlatform()
{
    setKeyboardLayout(nullptr);
    setDisplayModeSwitcher(nullptr);
    setScreenOverride(std::nullopt);
}

void FakePlatform::setScreen(const ScreenInfo &screen)
{
    setScreenOverride(screen);
}

} // namespace desktop
