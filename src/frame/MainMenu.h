#pragma once

#include <QAction>
#include <QMap>
#include <QMenu>

class QMenuBar;

namespace frame {

// The main window's menu tree as designed: every item under its own name,
// with its caption, shortcut and first state. The main window connects the
// commands; the book arrays are filled at start-up.
struct MainMenu final
{
    explicit MainMenu(QMenuBar *bar);

    QMenu *mnumain = nullptr;
    QAction *mnumain2 = nullptr;
    QAction *se = nullptr;
    QAction *icom = nullptr;
    QAction *ise = nullptr;
    QAction *mnuend = nullptr;

    QMenu *mnusear = nullptr;
    QAction *mnusearch = nullptr;
    QAction *ifast = nullptr;
    QAction *itaka = nullptr;
    QAction *isfile = nullptr;

    QMenu *ikotob = nullptr;
    QMenu *ihadith = nullptr;
    QMenu *ikotoob = nullptr;
    // Item 0 of each array is the designed separator; the books follow by order_id.
    QMap<qint16, QAction *> MainHadith;
    QMap<qint16, QAction *> Mainkotob;

    QMenu *mnufileclip = nullptr;
    QAction *mnufile = nullptr;
    QAction *mnuclip = nullptr;

    QMenu *ikedmah = nullptr;
    QAction *italween = nullptr;
    QAction *ifoont = nullptr;
    QAction *iqprint = nullptr;
    QAction *separt = nullptr;
    QAction *open_fast = nullptr;
    QAction *open_advance = nullptr;
    QAction *open_near = nullptr;
    QAction *spp = nullptr;
    QAction *e25 = nullptr;
    QAction *e50 = nullptr;
    QAction *e75 = nullptr;
    QAction *e90 = nullptr;

    QMenu *iactive = nullptr;
    QAction *imax = nullptr;
    QAction *imin = nullptr;
    QAction *iclose_all = nullptr;
    QAction *isepa = nullptr;
    QAction *iicon = nullptr;
    QAction *itata = nullptr;
    QAction *itaga = nullptr;
    QAction *itaga2 = nullptr;

    QMenu *mnuhelp = nullptr;
    QAction *mnuabout = nullptr;

    QMenu *ika = nullptr; // hidden from the bar; the readers' popup menu
    QAction *icopy1 = nullptr;

    // Adds one book item to a book array; the caption is shown as it is.
    static QAction *addBook(QMenu *menu, QMap<qint16, QAction *> &array, qint16 index,
                            const QString &caption);
};

} // namespace frame
