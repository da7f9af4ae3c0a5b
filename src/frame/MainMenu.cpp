/*
 * Builds the main window's menu bar in its designed order, giving each menu, item and separator an
 * object name so it can be looked up by name. Small helpers add plain items, checkable options,
 * named separators and submenus. The constructor sets the Ctrl-letter shortcuts and the one option
 * checked at start, colouring. The two book submenus scroll instead of splitting into columns, and
 * each starts with a separator recorded as entry 0 of its array, which addBook later uses to place
 * books in index order. The last menu is built but hidden from the bar, leaving its copy action
 * for the readers' popup.
 */
#include "frame/MainMenu.h"

#include <QApplication>
#include <QMenuBar>
#include <QProxyStyle>

namespace frame {

namespace {

QAction *item(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut = {})
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    // An empty sequence leaves the item without a shortcut instead of setting an empty one.
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    return a;
}

QAction *option(QMenu *menu, const char *name, const QString &caption)
{
    QAction *a = item(menu, name, caption);
    a->setCheckable(true);
    return a;
}

QAction *separator(QMenu *menu, const char *name)
{
    QAction *a = menu->addSeparator();
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

QMenu *submenu(QWidget *parent, const char *name, const QString &caption)
{
    auto *menu = new QMenu(caption, parent);
    menu->setObjectName(QString::fromLatin1(name));
    // The menu and the action that shows it in its parent share one name, so a lookup by name
    // finds either.
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

QMenu *barMenu(QMenuBar *bar, const char *name, const QString &caption)
{
    QMenu *menu = submenu(bar, name, caption);
    bar->addMenu(menu);
    return menu;
}

// A menu longer than the screen scrolls in one column. Qt would split it into
// columns laid from the left even in a right-to-left menu, the first books in
// the left column and the keys walking them from left to right.
class ScrollingMenuStyle final : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override
    {
        if (hint == SH_Menu_Scrollable)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

QMenu *scrolling(QMenu *menu)
{
    // One style object serves every scrolling menu and is created on first use. setStyle does not
    // take ownership, so it is parented to the application.
    static ScrollingMenuStyle *const style = [] {
        auto *s = new ScrollingMenuStyle;
        s->setParent(qApp); // lives as long as the menus that use it
        return s;
    }();
    menu->setStyle(style);
    return menu;
}

QKeySequence ctrl(Qt::Key key)
{
    // The combination of Ctrl and the key, as used by every shortcut in the bar.
    return QKeySequence(Qt::CTRL | key);
}

} // namespace

MainMenu::MainMenu(QMenuBar *bar)
{
    mnumain = barMenu(bar, "mnumain", QStringLiteral("الرئيسية"));
    mnumain2 = item(mnumain, "mnumain2", QStringLiteral("الشاشة الرئيسية"));
    se = separator(mnumain, "se");
    icom = item(mnumain, "icom", QStringLiteral("تعليقات المستخدم"));
    ise = separator(mnumain, "ise");
    mnuend = item(mnumain, "mnuend", QStringLiteral("الخروج من البرنامج"), ctrl(Qt::Key_E));

    mnusear = barMenu(bar, "mnusear", QStringLiteral("الـبـــحــث"));
    mnusearch = item(mnusear, "mnusearch", QStringLiteral("شاشة البحث المتقدم"), ctrl(Qt::Key_S));
    ifast = item(mnusear, "ifast", QStringLiteral("شاشة البحث السريع"), ctrl(Qt::Key_D));
    itaka = item(mnusear, "itaka", QStringLiteral("شاشة البحث التقاربي"), ctrl(Qt::Key_B));
    isfile = item(mnusear, "isfile", QStringLiteral("تحميل نتائج بحث محفوظة"), ctrl(Qt::Key_F));

    ikotob = barMenu(bar, "ikotob", QStringLiteral("قائمــة كتـب المكتــــبــــــة"));
    ihadith = scrolling(submenu(ikotob, "ihadith", QStringLiteral("كتب الحديث")));
    ikotob->addMenu(ihadith);
    // The separator is entry 0 of the book array: books inserted by addBook stand after it.
    MainHadith.insert(0, separator(ihadith, "MainHadith"));
    ikotoob = scrolling(submenu(ikotob, "ikotoob", QStringLiteral("المؤلفات")));
    ikotob->addMenu(ikotoob);
    Mainkotob.insert(0, separator(ikotoob, "Mainkotob"));

    mnufileclip = barMenu(bar, "mnufileclip", QStringLiteral("نسخ أكثر من نص"));
    mnufile = item(mnufileclip, "mnufile", QStringLiteral("نسخ النص مع إضافته لما سبق نسخه"));
    mnuclip = item(mnufileclip, "mnuclip", QStringLiteral("نسخ جميع النصوص إلى الحافظة"));

    ikedmah = barMenu(bar, "ikedmah", QStringLiteral("خدمات البرنامج"));
    italween = option(ikedmah, "italween", QStringLiteral("إظهار التلوين في النصوص"));
    // Colouring is the only option checked at construction; the others start clear.
    italween->setChecked(true);
    ifoont = item(ikedmah, "ifoont", QStringLiteral("تغيير الخط وحجمه"));
    iqprint = option(ikedmah, "iqprint", QStringLiteral("طباعة سريعة بدون تقرير"));
    separt = separator(ikedmah, "separt");
    open_fast = option(ikedmah, "open_fast", QStringLiteral("فتح البحث السريع  بزر بحث"));
    open_advance = option(ikedmah, "open_advance", QStringLiteral("فتح البحث المتقدم بزر بحث"));
    open_near = option(ikedmah, "open_near", QStringLiteral("فتح البحث التقاربي بزر بحث"));
    spp = separator(ikedmah, "spp");
    e25 = option(ikedmah, "e25", QStringLiteral("التخريج الآلي بنسبة    25 %"));
    e50 = option(ikedmah, "e50", QStringLiteral("التخريج الآلي بنسبة    50 %"));
    e75 = option(ikedmah, "e75", QStringLiteral("التخريج الآلي بنسبة    75 %"));
    e90 = option(ikedmah, "e90", QStringLiteral("التخريج الآلي بنسبة    90 %"));

    iactive = barMenu(bar, "iactive", QStringLiteral("الإطارات النشطة"));
    imax = item(iactive, "imax", QStringLiteral("تكبير كافة الإطارات"));
    imin = item(iactive, "imin", QStringLiteral("تصغير كافة الإطارات"));
    iclose_all = item(iactive, "iclose_all", QStringLiteral("إغلاق كافة الإطارات"));
    isepa = separator(iactive, "isepa");
    iicon = item(iactive, "iicon", QStringLiteral("ترتيب الرموز"));
    itata = item(iactive, "itata", QStringLiteral("تتالي الإطارات"));
    itaga = item(iactive, "itaga", QStringLiteral("تجانب الإطارات أفقيا"));
    itaga2 = item(iactive, "itaga2", QStringLiteral("تجانب الإطارات عموديا"));

    mnuhelp = barMenu(bar, "mnuhelp", QStringLiteral("تعليمات"));
    mnuabout = item(mnuhelp, "mnuabout", QStringLiteral("حول البرنامج"));

    ika = barMenu(bar, "ika", QStringLiteral("خدمات"));
    // The menu stays out of the bar but keeps its copy item for the readers' popup.
    ika->menuAction()->setVisible(false);
    icopy1 = item(ika, "icopy1", QStringLiteral("نسخ"));
}

QAction *MainMenu::addBook(QMenu *menu, QMap<qint16, QAction *> &array, qint16 index, const QString &caption)
{
    QString shown = caption;
    shown.replace(QLatin1Char('&'), QStringLiteral("&&")); // a book name is not a mnemonic
    auto *a = new QAction(shown, menu);
    // Every book item takes the object name of its array's entry 0, the menu's separator.
    a->setObjectName(menu == nullptr ? QString() : array.value(0)->objectName());
    // The index travels with the action as its data.
    a->setData(index);
    // Items stand in order of their index, after the designed item 0.
    auto next = array.upperBound(index);
    // With entries 0, 3 and 7, index 5 finds 7 and goes just before it. Index 9 finds nothing and,
    // given a null action, is appended at the menu's end. A repeated index goes after the item
    // already there, and the map entry then points to the new action.
    menu->insertAction(next == array.end() ? nullptr : next.value(), a);
    array.insert(index, a);
    return a;
}

} // namespace frame
