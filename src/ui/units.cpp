/*
 * Converts model values to Qt ones: rectangles through toPixels, colours through splitColour,
 * fonts by name and size, and CR or CR LF line ends to LF.
 */
#include "ui/units.h"

QRect toPixels(const Rect& rect) {
    return {toPixels(rect.left), toPixels(rect.top), toPixels(rect.width), toPixels(rect.height)};
}

QColor toQColor(Colour colour) {
    const Rgb rgb = splitColour(colour);
    return QColor(rgb.red, rgb.green, rgb.blue);
}

QFont toQFont(const Font& font) {
    QFont qfont(font.name);
    // A size of zero or less keeps the font's default point size.
    if (font.size > 0.0) qfont.setPointSizeF(font.size);
    return qfont;
}

QString toDisplayText(const QString& text) {
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}
