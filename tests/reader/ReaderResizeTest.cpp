#include "reader/ReaderFixture.h"

#include "frame/shared/DesignLayout.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

TEST_F(ReaderTest, DebugToolbars)
{
    fakes->setScreen(desktop::ScreenInfo::make(1024, 768));
    frame->window.resize(1024, 740);
    Form1Ptr r = open(u"kutub"_s);
    QMdiSubWindow *sub = documentOf(*r);
    sub->resize(340, 700);
    QCoreApplication::processEvents();
    for (QToolBar *bar : r->findChildren<QToolBar *>()) {
        printf("%s geo %d,%d %dx%d visible %d\n", qPrintable(bar->objectName()), bar->x(), bar->y(),
               bar->width(), bar->height(), bar->isVisible());
        for (QToolButton *b : bar->findChildren<QToolButton *>())
            printf("   btn '%s' %d,%d %dx%d vis %d hint %d\n", qPrintable(b->text()), b->x(), b->y(),
                   b->width(), b->height(), b->isVisible(), b->sizeHint().width());
    }
}
