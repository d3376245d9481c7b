/*
 * Splits, shows and mixes the four colours of the appearance record in the Cwiat window.
 * Opredeli_cwqt paints the swatch, the sample and the option buttons from the record and rewrites
 * each target's components from its colour. Option1_Click loads a target's components into the
 * sliders, and Slider1_Moved writes a moved slider back into both the component and the colour.
 * Both finish in Otdelni_Update, which repaints whatever the current target controls.
 */
#include "appearance/appearancerecord.h"
#include "appearance/cwiat.h"
#include "core/values.h"

Rgb cwetowe_RGB(std::int32_t colour) {
    return splitColour(colour);
}

QString colourCaption(std::int32_t colour) {
    return QStringLiteral("Цвят в 10/16-тичен код =") + u' ' + decimalText(colour) +
           QStringLiteral(" /H") +
           QString::number(static_cast<std::uint32_t>(colour), 16).toUpper();
}

void Cwiat::Opredeli_cwqt() {
    const Colour form =
        recordColour(AppearanceRecord::colourPosition(AppearanceRecord::FormColour));
    picColor.setBackground(form);
    Option1[0].setBackground(form);

    const Colour textBackground =
        recordColour(AppearanceRecord::colourPosition(AppearanceRecord::TextBackground));
    Text_Cv[0].setBackground(textBackground);
    Option1[1].setBackground(textBackground);

    const Colour textColour =
        recordColour(AppearanceRecord::colourPosition(AppearanceRecord::TextColour));
    Text_Cv[0].setForeground(textColour);
    Option1[2].setBackground(textColour);

    Option1[3].setBackground(
        recordColour(AppearanceRecord::colourPosition(AppearanceRecord::ButtonColour)));

    // From here on each target's components agree with its colour, which the
    // sliders rely on when a target is chosen.
    for (int k = 0; k < 4; ++k) {
        // The colour is clamped before the split, so each component it yields lies within 0..255.
        const Rgb rgb = cwetowe_RGB(recordColour(AppearanceRecord::colourPosition(k)));
        writeRecord(AppearanceRecord::componentPosition(k, AppearanceRecord::Red), rgb.red);
        writeRecord(AppearanceRecord::componentPosition(k, AppearanceRecord::Green), rgb.green);
        writeRecord(AppearanceRecord::componentPosition(k, AppearanceRecord::Blue), rgb.blue);
    }
}

void Cwiat::Option1_Click(int index) {
    if (index < 0 || index >= static_cast<int>(Option1.size())) return;
    // The other options are unchecked here explicitly, so exactly one option ends up checked.
    for (std::size_t i = 0; i < Option1.size(); ++i)
        Option1[i].setChecked(static_cast<int>(i) == index);
    Current_Target = static_cast<std::uint8_t>(index);
    for (int v = 0; v < 3; ++v)
        Slider1[static_cast<std::size_t>(v)].setValue(
            recordComponent(AppearanceRecord::componentPosition(index, v)));
    // The colour is rebuilt from the sliders, which hold the components, not from the stored
    // colour item.
    Current_Colour = joinColour(Slider1[0].value(), Slider1[1].value(), Slider1[2].value());
    Otdelni_Update();
}

void Cwiat::Slider1_Moved(int index) {
    if (index < 0 || index >= static_cast<int>(Slider1.size())) return;
    const int target = Current_Target;
    // The component is written before the colour, and the colour is joined from all three sliders.
    // So sliders 0..2 must hold the current target's components, as Option1_Click and Form_Load
    // leave them.
    writeRecord(AppearanceRecord::componentPosition(target, index),
                Slider1[static_cast<std::size_t>(index)].value());
    Current_Colour = joinColour(Slider1[0].value(), Slider1[1].value(), Slider1[2].value());
    writeRecord(AppearanceRecord::colourPosition(target), Current_Colour);
    Otdelni_Update();
}

void Cwiat::Otdelni_Update() {
    for (std::size_t i = 0; i < Label_ST.size(); ++i)
        Label_ST[i].setCaption(decimalText(Slider1[i].value()));

    switch (Current_Target) {
    // Target 0 recolours the window itself, and targets 1 and 2 recolour the sample.
    case 0:
        setBackground(Current_Colour);
        Option1[0].setBackground(Current_Colour);
        break;
    case 1:
        Text_Cv[0].setBackground(Current_Colour);
        Option1[1].setBackground(Current_Colour);
        break;
    case 2:
        Text_Cv[0].setForeground(Current_Colour);
        Option1[2].setBackground(Current_Colour);
        break;
    case 3:
        Option1[3].setBackground(Current_Colour);
        break;
    default:
        break;
    }
    // The swatch and the caption always show the colour being mixed, whatever the target is.
    picColor.setBackground(Current_Colour);
    Label_Cv[3].setCaption(colourCaption(Current_Colour));
}
