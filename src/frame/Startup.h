#pragma once

#include "desktop/DisplayMode.h"
#include "desktop/Screen.h"

#include <QString>

#include <optional>
#include <vector>

class QWidget;

namespace core::books {
class Library;
}
namespace db {
class Recordset;
}
namespace platform {
class SingleInstance;
}

namespace frame {

class MainWindow;

// ---- Display mode -------------------------------------------------------

// How the start-up treats a screen: the design screen is measured at a fixed
// 15 twips to a pixel, so a 120-dpi desktop never counts as the design.
enum class ScreenCase {
    Ask,    // both sides differ from 800 x 600: offer the switch
    Design, // exactly 800 x 600
    Leave,  // one side matches: no question, no fitting
};
ScreenCase screenCase(const desktop::ScreenInfo &screen);

// What the user and the display answered along the way.
struct DisplayAnswers
{
    bool yes = false; // the offer to switch was accepted
    desktop::DisplayModeSwitcher::Test test = desktop::DisplayModeSwitcher::Test::CanSet;
    bool applied = true; // the switch, when tried, was made
};

struct DisplayPlan
{
    bool ask = false;             // the offer is shown
    bool changeRes = false;       // the switch to 800 x 600 is tried
    bool restartQuestion = false; // the display wants a restart: the question is shown, nothing restarts
    bool no_rescale = false;
    bool res_changed = false;
    bool fitMainWindow = false; // fit_screen mode 2 on the main window
    int orig_width = 0;         // pixels before the switch
    int orig_height = 0;
    int depth = 0; // colour depth the switch keeps
};

// The display step as a function of the screen and the answers. The flags
// are set only when the switch really happened; a switch that could not be
// made is treated as a No, so no window stays unscaled on a screen that is
// not the design.
DisplayPlan decideDisplay(const desktop::ScreenInfo &screen, const DisplayAnswers &answers);

// ---- Book menus -----------------------------------------------------------

struct BookMenuItem
{
    qint16 order_id = 0;
    QString caption;
    bool operator==(const BookMenuItem &) const = default;
};
using BookMenu = std::vector<BookMenuItem>;

// Reads one menu from rs, from its current row to the end, the body before
// the first end test: an empty set, an order_id that is missing, 0, negative,
// above 32767 or repeated, and a missing (Null) Short throw db::Error; an
// empty Short is an item without caption.
// The items come in order of order_id, the order the menu shows them.
BookMenu readBookMenu(db::Recordset &rs);

struct BookMenus
{
    BookMenu kotob;  // Mainkotob: type 'm'
    BookMenu hadith; // MainHadith: type 'h'
};
// Both menus from allbooks, then rs_books over every book (it stays open).
BookMenus loadBookMenus(core::books::Library &library);

// ---- Saved options --------------------------------------------------------

struct SavedOptions
{
    QString font_name;
    qint16 font_size = 0;
    qint16 font_bold = 0;
    qint16 font_italic = 0;
    QString search; // section search, key search
    QString takh;   // section etakh, key takh
    bool qprint = false;
};
// Reads the options from the settings file; a missing or non-numeric Size,
// Bold or Italic and a missing or non-boolean qpr throw db::Error.
SavedOptions readSavedOptions(const QString &iniFile);

// ---- The sequence -----------------------------------------------------------

// Error numbers the start-up gives for bad book menus, as the old program knew them.
namespace StartupError {
inline constexpr int InvalidUseOfNull = 94;
inline constexpr int ControlArrayElement = 340;
inline constexpr int ObjectAlreadyLoaded = 360;
} // namespace StartupError

// The fatal start-up message text for an error number and description.
QString fatalMessageText(int number, const QString &description);

class Startup final
{
public:
    enum class Outcome { Ready, SecondInstance, Fatal };

    struct Options
    {
        int delayMs = 400; // the busy pause while the splash shows
    };

    explicit Startup(MainWindow &window);
    Startup(MainWindow &window, const Options &options);

    // The whole start-up, from the shown splash to the main window ready to
    // show. A failure shows the fatal message and returns Fatal; a second
    // instance says so and returns SecondInstance. The lock is kept by the
    // caller for the life of the program.
    Outcome run(QWidget *splash, platform::SingleInstance &lock);

    // Step 5 on its own: asks, switches and sets the shared flags.
    DisplayPlan displayMode();

    int errorNumber() const { return m_errorNumber; }
    const QString &errorDescription() const { return m_errorDescription; }

private:
    void steps(QWidget *splash);

    MainWindow &m_window;
    Options m_options;
    int m_errorNumber = 0;
    QString m_errorDescription;
};

} // namespace frame
