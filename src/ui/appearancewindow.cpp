/*
 * Builds the Qt widgets of the appearance window and binds each one to its control in the
 * AppearanceWindowModel through m_binding. Every bind is given a lambda that copies the model
 * control's state into the widget. The pupil's slider moves, option clicks, list actions and menu
 * choices all go through m_binding.handle, with the model call to run, if any. The Отказ menu
 * item, closing the window and a bare Escape all end in cancel. cancel calls cancelAppearance only
 * while the model is not yet closed, so a later close does not cancel a second time.
 */
#include "ui/appearancewindow.h"

#include "appearance/appearancewindowmodel.h"
#include "ui/itemlistview.h"
#include "ui/menubarkey.h"
#include "ui/pictureboxwidget.h"
#include "ui/programicon.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QSlider>

namespace {

// What a screen reader calls the controls that have no caption of their own;
// the option buttons' captions are separate labels beside them.
const char* const sliderNames[] = {"Червена съставка", "Зелена съставка", "Синя съставка"};
// sliderNames and optionNames are indexed by the same i as the model's sliders and targetOptions.
const char* const optionNames[] = {"Избор: цвят на формата", "Избор: фон на текста",
                                   "Избор: цвят на текста", "Избор: цвят на бутоните"};

} // namespace

// The binding is set up in the initializer list because buildControls takes the client widget and
// the control set from it.
AppearanceWindow::AppearanceWindow(AppearanceWindowModel& model, std::function<void()> refresh)
    : m_model(model), m_binding(model, *this, WindowKind::Secondary, std::move(refresh)) {
    setWindowIcon(appearanceIcon());
    buildControls();
    buildMenu();
}

void AppearanceWindow::buildControls() {
    AppearanceWindowModel& model = m_model;
    QWidget* client = &m_binding.client();
    ControlSet& controls = m_binding.controls();

    auto* swatch = new PictureBoxWidget(client);
    swatch->setObjectName(QStringLiteral("colourSwatch"));
    swatch->setAccessibleName(QStringLiteral("Получен цвят"));
    // The swatch only displays the mixed colour, so it is left out of the focus chain.
    swatch->setFocusPolicy(Qt::NoFocus);
    controls.bind(model.colourSwatch, *swatch, roles::filled,
                  [swatch, &model] { swatch->setPicture(model.colourSwatch.picture()); });

    // The fill lambda keeps a reference to the model's Label and reads its caption each time the
    // binding refreshes.
    const auto bindLabel = [client, &controls](const Label& control, const QString& name) {
        auto* label = new QLabel(client);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setWordWrap(true);
        controls.bind(control, *label, roles::filled,
                      [label, &control] { label->setText(control.caption()); });
    };
    for (std::size_t i = 0; i < model.sliderLetters.size(); ++i)
        bindLabel(model.sliderLetters[i], indexedName("sliderLetters", i));
    bindLabel(model.colourLabel, QStringLiteral("colourLabel"));
    bindLabel(model.sizeLabel, QStringLiteral("sizeLabel"));
    for (std::size_t i = 0; i < model.targetNames.size(); ++i)
        bindLabel(model.targetNames[i], indexedName("targetNames", i));
    for (std::size_t i = 0; i < model.sliderValues.size(); ++i)
        bindLabel(model.sliderValues[i], indexedName("sliderValues", i));

    for (std::size_t i = 0; i < model.sliders.size(); ++i) {
        const Slider& control = model.sliders[i];
        auto* slider = new QSlider(Qt::Horizontal, client);
        slider->setObjectName(indexedName("sliders", i));
        slider->setAccessibleName(QString::fromUtf8(sliderNames[i]));
        controls.bind(control, *slider, roles::filled, [slider, &control] {
            slider->setRange(control.minimum(), control.maximum());
            slider->setValue(control.value());
        });
        // Values set while showing the model arrive with signals blocked, so
        // whatever comes here is the pupil's move.
        connect(slider, &QSlider::valueChanged, this, [this, i](int value) {
            // i is captured by value, so the slider's new value is stored in that slider of the
            // model before mixComponent is told which component moved.
            m_binding.handle([this, i, value] {
                m_model.sliders[i].setValue(value);
                m_model.mixComponent(static_cast<int>(i));
            });
        });
    }

    // The button ids are the model's option indexes.
    auto* group = new QButtonGroup(this);
    for (std::size_t i = 0; i < model.targetOptions.size(); ++i) {
        const OptionButton& control = model.targetOptions[i];
        auto* option = new QRadioButton(client);
        option->setObjectName(indexedName("targetOptions", i));
        option->setAccessibleName(QString::fromUtf8(optionNames[i]));
        group->addButton(option, static_cast<int>(i));
        controls.bind(control, *option, roles::filled, [option, group, &control] {
            // When the state already matches, nothing is done, so exclusivity is not switched off
            // needlessly.
            if (option->isChecked() == control.isChecked()) return;
            // An exclusive group refuses to clear its checked button.
            group->setExclusive(false);
            option->setChecked(control.isChecked());
            group->setExclusive(true);
        });
        // clicked fires only on the pupil's action, not on setChecked, so filling the option from
        // the model does not call chooseTarget.
        connect(option, &QRadioButton::clicked, this, [this, i] {
            m_binding.handle([this, i] { m_model.chooseTarget(static_cast<int>(i)); });
        });
    }

    const struct {
        ListBox& control;
        const char* objectName;
        const char* accessibleName;
    } fontLists[] = {{model.fontNameList, "fontNameList", "Шрифтове"},
                     {model.fontSizeList, "fontSizeList", "Размери на буквите"}};
    for (const auto& fontList : fontLists) {
        auto* view = new ItemListView(fontList.control.list(), client);
        view->setObjectName(QLatin1String(fontList.objectName));
        view->setAccessibleName(QString::fromUtf8(fontList.accessibleName));
        controls.bindList(fontList.control, *view);
        // The binding's handling is run with no model call of its own.
        connect(view, &ItemListView::pupilActed, this, [this] { m_binding.handle(); });
    }

    const TextBox& sampleControl = model.fontSample;
    auto* sample = new QLineEdit(client);
    sample->setObjectName(QStringLiteral("fontSample"));
    sample->setAccessibleName(QStringLiteral("Образец на шрифта"));
    // The sample is only written from the model's fontSample.
    sample->setReadOnly(true);
    sample->setAlignment(Qt::AlignCenter);
    controls.bind(sampleControl, *sample, roles::box,
                  [sample, &sampleControl] { sample->setText(sampleControl.text()); });
}

void AppearanceWindow::buildMenu() {
    // Запис applies the appearance through the binding; Отказ goes to cancel like closing the
    // window.
    QAction* save = menuBar()->addAction(QStringLiteral("Запис"));
    save->setObjectName(QStringLiteral("applyAction"));
    connect(save, &QAction::triggered, this,
            [this] { m_binding.handle([this] { m_model.applyAppearance(); }); });
    QAction* cancelAction = menuBar()->addAction(QStringLiteral("Отказ"));
    cancelAction->setObjectName(QStringLiteral("cancelAction"));
    connect(cancelAction, &QAction::triggered, this, &AppearanceWindow::cancel);
    addMenuBarKey(*this);
}

void AppearanceWindow::cancel() {
    m_binding.handle([this] {
        if (!m_model.isClosed()) m_model.cancelAppearance();
    });
}

void AppearanceWindow::closeEvent(QCloseEvent* event) {
    // The close is accepted before cancel runs, so the window closes even when the model is
    // already closed.
    event->accept();
    cancel();
}

// Escape reaches the window from any control that has no use for it.
void AppearanceWindow::keyPressEvent(QKeyEvent* event) {
    // Only a bare Escape cancels; an Escape with a modifier held, and every other key, go to
    // QMainWindow.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cancel();
        return;
    }
    QMainWindow::keyPressEvent(event);
}
