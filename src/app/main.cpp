#include "frame/MainWindow.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Standard buttons and dialogs in Arabic, like the rest of the program.
    QTranslator qtArabic;
    if (qtArabic.load(QStringLiteral("qtbase_ar"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtArabic);
    // The library's designed reader font is a Windows font; Debian's Amiri
    // (fonts-hosny-amiri) is the closest naskh face.
    QFont::insertSubstitution(QStringLiteral("Traditional Arabic"), QStringLiteral("Amiri"));
    // The About box's title face: a Kufic one where installed, else the same naskh.
    QFont::insertSubstitutions(
        QStringLiteral("Monotype Koufi"),
        {QStringLiteral("Noto Kufi Arabic"), QStringLiteral("KacstTitle"), QStringLiteral("Amiri")});
    return frame::runProgram(app);
}
