/*
 * Keeps the appearance window's colour display and the appearance record in step.
 * showRecordColours paints the swatch, the sample and the option buttons from the record's four
 * colours and rewrites every colour's three components from that colour. chooseTarget loads one
 * target's components into the sliders, and mixComponent writes a moved slider back into both the
 * component and the colour. Both end in showCurrentColour, which repaints only what the current
 * target affects. chooseTarget reads components, not colours, so showRecordColours must run before
 * it.
 */
#include "appearance/appearancerecord.h"
#include "appearance/appearancewindowmodel.h"
#include "core/values.h"

// The hex part is taken of the value as an unsigned 32-bit number, so 4095 ends in "4095 /HFFF",
// and a negative input prints as eight hex digits rather than with a minus sign.
QString colourCaption(std::int32_t colour) {
    return QStringLiteral("Цвят в 10/16-тичен код =") + u' ' + decimalText(colour) +
           QStringLiteral(" /H") +
           QString::number(static_cast<std::uint32_t>(colour), 16).toUpper();
}

void AppearanceWindowModel::showRecordColours() {
    const Colour form =
        recordColour(AppearanceRecord::colourPosition(AppearanceRecord::FormColour));
    // The swatch starts with the form colour, which matches the default current target of 0.
    colourSwatch.setBackground(form);
    targetOptions[AppearanceRecord::FormColour].setBackground(form);

    const Colour textBackground =
        recordColour(AppearanceRecord::colourPosition(AppearanceRecord::TextBackground));
    fontSample.setBackground(textBackground);
    targetOptions[AppearanceRecord::TextBackground].setBackground(textBackground);

    const Colour textColour =
        recordColour(AppearanceRecord::colourPosition(AppearanceRecord::TextColour));
    fontSample.setForeground(textColour);
    targetOptions[AppearanceRecord::TextColour].setBackground(textColour);

    // The button colour is shown only on its own option button, because no control in this window
    // uses it.
    targetOptions[AppearanceRecord::ButtonColour].setBackground(
        recordColour(AppearanceRecord::colourPosition(AppearanceRecord::ButtonColour)));

    // From here on each target's components agree with its colour, which the
    // sliders rely on when a target is chosen.
    for (int k = 0; k < AppearanceRecord::TargetCount; ++k) {
        // recordColour holds the colour between 0 and White before it is split, so every component
        // written here lies within 0..255.
        const Rgb rgb = splitColour(recordColour(AppearanceRecord::colourPosition(k)));
        writeRecord(AppearanceRecord::componentPosition(k, AppearanceRecord::Red), rgb.red);
        writeRecord(AppearanceRecord::componentPosition(k, AppearanceRecord::Green), rgb.green);
        writeRecord(AppearanceRecord::componentPosition(k, AppearanceRecord::Blue), rgb.blue);
    }
}

void AppearanceWindowModel::chooseTarget(int target) {
    // An out-of-range target changes nothing, neither the checks nor the sliders.
    if (target < 0 || target >= static_cast<int>(targetOptions.size())) return;
    for (std::size_t i = 0; i < targetOptions.size(); ++i)
        targetOptions[i].setChecked(static_cast<int>(i) == target);
    currentTarget = static_cast<std::uint8_t>(target);
    // currentColour is rebuilt from the slider values rather than read from the stored colour, so
    // it shows what the sliders actually hold.
    for (int v = 0; v < 3; ++v)
        sliders[static_cast<std::size_t>(v)].setValue(
            recordComponent(AppearanceRecord::componentPosition(target, v)));
    currentColour =
        joinColour(sliders[AppearanceRecord::Red].value(), sliders[AppearanceRecord::Green].value(),
                   sliders[AppearanceRecord::Blue].value());
    showCurrentColour();
}

void AppearanceWindowModel::mixComponent(int component) {
    if (component < 0 || component >= static_cast<int>(sliders.size())) return;
    const int target = currentTarget;
    // The colour is joined from all three sliders, so the two unmoved sliders must already hold
    // this target's components, which chooseTarget ensures.
    writeRecord(AppearanceRecord::componentPosition(target, component),
                sliders[static_cast<std::size_t>(component)].value());
    currentColour =
        joinColour(sliders[AppearanceRecord::Red].value(), sliders[AppearanceRecord::Green].value(),
                   sliders[AppearanceRecord::Blue].value());
    writeRecord(AppearanceRecord::colourPosition(target), currentColour);
    showCurrentColour();
}

void AppearanceWindowModel::showCurrentColour() {
    for (std::size_t i = 0; i < sliderValues.size(); ++i)
        sliderValues[i].setCaption(decimalText(sliders[i].value()));

    switch (currentTarget) {
    case AppearanceRecord::FormColour:
        // For the form target the window's own background changes, while showRecordColours put the
        // form colour on the swatch instead.
        setBackground(currentColour);
        targetOptions[AppearanceRecord::FormColour].setBackground(currentColour);
        break;
    case AppearanceRecord::TextBackground:
        fontSample.setBackground(currentColour);
        targetOptions[AppearanceRecord::TextBackground].setBackground(currentColour);
        break;
    case AppearanceRecord::TextColour:
        fontSample.setForeground(currentColour);
        targetOptions[AppearanceRecord::TextColour].setBackground(currentColour);
        break;
    case AppearanceRecord::ButtonColour:
        targetOptions[AppearanceRecord::ButtonColour].setBackground(currentColour);
        break;
    // Unreachable through chooseTarget, whose range check keeps currentTarget within the four
    // targets.
    default:
        break;
    }
    // The swatch and the caption follow the current colour whatever the target is.
    colourSwatch.setBackground(currentColour);
    colourLabel.setCaption(colourCaption(currentColour));
}
