#pragma once

#include "core/controls.h"
#include "core/platform.h"
#include "core/values.h"

#include <QString>

#include <array>
#include <cstdint>

// The colours the appearance window is defined with.
namespace AppearanceWindowColours {
inline constexpr Colour Grey = joinColour(128, 128, 128);
inline constexpr Colour White = joinColour(255, 255, 255);
// The letters and values of the red, green and blue sliders.
inline constexpr std::array<Colour, 3> SliderLetters{joinColour(192, 0, 0), joinColour(0, 192, 0),
                                                     joinColour(0, 0, 192)};
} // namespace AppearanceWindowColours

// The main-window controls that "Запис" writes to.
struct AppearanceTargets {
    WindowModel* form = nullptr;
    std::array<Control*, 3> lists{}; // the left, right and answer lists
    Control* instructions = nullptr; // the instructions and explanations box
    Control* counter = nullptr;      // the counter label
};

// The appearance window: mixes the four colours of the appearance record from
// three sliders, chooses the font size, and applies the record to the main
// window on "Запис". Every change goes straight into the record.
class AppearanceWindowModel : public WindowModel {
public:
    // The record lives in the main window and outlives this window. The
    // constructor builds the window's controls; loadRecord fills them.
    AppearanceWindowModel(ItemList& record, const AppearanceTargets& targets,
                          const FontPlatform& fonts);

    // The colour being mixed, as a swatch and as numbers.
    PictureBox colourSwatch;
    Label colourLabel;
    // One row a colour component, indexed by AppearanceRecord::Component:
    // its letter, its slider and the slider's value.
    std::array<Label, 3> sliderLetters;
    std::array<Slider, 3> sliders{Slider(0, 255), Slider(0, 255), Slider(0, 255)};
    std::array<Label, 3> sliderValues;
    // One row a colour target, indexed by AppearanceRecord::Target: the
    // option button that chooses it and its name beside it.
    std::array<OptionButton, 4> targetOptions;
    std::array<Label, 4> targetNames;
    // The installed fonts (hidden), and the sizes "8" to "14" under a label.
    ListBox fontNameList{Sorting::Sorted};
    Label sizeLabel;
    ListBox fontSizeList{Sorting::Unsorted};
    // "Шрифт" in the chosen font and colours.
    TextBox fontSample;

    std::uint8_t currentTarget = 0;
    std::int32_t currentColour = 0;

    // Fills the controls from the record, after construction.
    void loadRecord();
    void fillFontNames();
    // The click handling of the two font lists: the chosen name or size
    // goes to the sample and into the record.
    void chooseFontName();
    void chooseFontSize();
    // Shows the record's colours on the swatch, the sample and the option
    // buttons, and writes each colour's red, green and blue into the record.
    void showRecordColours();
    // The pupil chose colour target `target`: the sliders take its components.
    void chooseTarget(int target);
    // The pupil moved slider `component`: the current target's colour in
    // the record takes the sliders' values.
    void mixComponent(int component);
    void showCurrentColour();
    // "Запис": the record is applied to the main window, which closes this one.
    void applyAppearance();
    // "Отказ": closes the window without applying the record.
    void cancelAppearance();

    // Closed by "Запис", "Отказ" or the window's close button; a closed
    // window is never used again.
    bool isClosed() const { return m_closed; }

private:
    // Record reads never fail: a missing or non-numeric item counts as 0 and
    // numbers are held within their ranges.
    QString recordText(int position) const;
    Colour recordColour(int position) const;
    int recordComponent(int position) const;
    void writeRecord(int position, long long value);
    void close();

    ItemList& m_record;
    AppearanceTargets m_targets;
    const FontPlatform& m_fonts;
    bool m_closed = false;
};

// "Цвят в 10/16-тичен код = <decimal> /H<upper-case hex>".
QString colourCaption(std::int32_t colour);
