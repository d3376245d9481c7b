#include "appearance/appearancerecord.h"
#include "appearance/appearancewindowmodel.h"
#include "core/values.h"

#include <cmath>

void AppearanceWindowModel::fillFontNames() {
    ItemList& names = fontNameList.list();
    names.clear();
    names.addMany(m_fonts.screenFonts());
    // The key is the name as it was set, not the face the platform may have
    // substituted: a missing font then selects nothing and stays in the record.
    const QString key = font().name;
    // Every match selects, so of equal entries the last one wins.
    for (int j = 0; j < names.count(); ++j) {
        if (names.item(j) == key) names.setSelected(j);
    }
}

void AppearanceWindowModel::chooseFontName() {
    const ItemList& names = fontNameList.list();
    if (names.selected() < 0) return;
    const QString name = names.item(names.selected());
    fontSample.setFontName(name);
    m_record.setItem(AppearanceRecord::FontName, name);
}

void AppearanceWindowModel::chooseFontSize() {
    const ItemList& sizes = fontSizeList.list();
    if (sizes.selected() < 0) return;
    const double asked = numericParse(sizes.item(sizes.selected()));
    fontSample.setFontSize(asked);
    // The platform draws some sizes slightly off (10 as 9.75); the record
    // keeps the whole size it stands for.
    double realised = m_fonts.realisedSize(fontSample.font().name, asked);
    if (!std::isfinite(realised) || realised <= 0.0) realised = asked;
    writeRecord(AppearanceRecord::FontSize, roundToInt16(realised));
}
