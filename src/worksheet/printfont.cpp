/*
 * Registers the print faces from a fixed folder with Qt's font database and hands out their family
 * name, or a Problem naming the file that could not be read. loadFaces does the work and
 * loadPrintFont keeps its outcome in a function-local static, so the faces are added once per
 * process.
 */
#include "worksheet/printfont.h"

#include <QDir>
#include <QFontDatabase>

namespace {

PrintFont loadFaces() {
    const QDir folder(QStringLiteral(ZIVEN_PRINT_FONT_DIR));
    QString family;
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        const QString path = folder.filePath(QLatin1String(file));
        const int id = QFontDatabase::addApplicationFont(path);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        // A failed add gives a negative id, and any file that yields no family stops the loading
        // at that file.
        if (id < 0 || families.isEmpty())
            return Problem{{},
                           QStringLiteral("Шрифтът за печат „%1“ липсва или не се чете.").arg(path),
                           QStringLiteral("Инсталирайте пакета fonts-dejavu-core "
                                          "(sudo apt install fonts-dejavu-core).")};
        family = families.first();
    }
    return family;
}

} // namespace

PrintFont loadPrintFont() {
    // Initialised on the first call only; a failure is kept as well, so a font added after that
    // first call is not seen until the program restarts.
    static const PrintFont font = loadFaces();
    return font;
}
