/*
 * Builds the colour and font window over its Cwiat model. Each widget is bound into the
 * WindowBinding's ControlSet with a function that copies the model's value into it, and is then
 * shown on sync with its signals blocked. The pupil's slider moves, option clicks and menu choices
 * run as model calls inside m_binding.handle. List box input reaches the item list through the
 * view, so only handle is called for it. The close button, Escape and "Отказ" all lead to cancel.
 */
#include "ui/cwiatwindow.h"

#include "appearance/cwiat.h"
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
// These arrays are indexed by the same i as model.Slider1, model.Option1 and model.List_font.
// Those arrays may therefore hold no more entries than the names here: three, four and two.
const char* const optionNames[] = {"Избор: цвят на формата", "Избор: фон на текста",
                                   "Избор: цвят на текста", "Избор: цвят на бутоните"};
const char* const fontListNames[] = {"Шрифтове", "Размери на буквите"};

} // namespace

// The window is bound as a Secondary window, and the refresh it is given is passed on to the
// binding.
CwiatWindow::CwiatWindow(Cwiat& model, std::function<void()> refresh)
    : m_model(model), m_binding(model, *this, WindowKind::Secondary, std::move(refresh)) {
    setWindowIcon(appearanceIcon());
    buildControls();
    buildMenu();
}

void CwiatWindow::buildControls() {
    Cwiat& model = m_model;
    QWidget* client = &m_binding.client();
    ControlSet& controls = m_binding.controls();

    auto* swatch = new PictureBoxWidget(client);
    swatch->setObjectName(QStringLiteral("picColor"));
    swatch->setAccessibleName(QStringLiteral("Получен цвят"));
    // The swatch only shows the mixed colour, so Tab skips it.
    swatch->setFocusPolicy(Qt::NoFocus);
    controls.bind(model.picColor, *swatch, roles::filled,
                  [swatch, &model] { swatch->setPicture(model.picColor.picture()); });

    // The content lambda keeps a reference to the model's Label, so that label must stay where it
    // is for as long as the binding lives.
    const auto bindLabel = [client, &controls](const Label& control, const QString& name) {
        auto* label = new QLabel(client);
        label->setObjectName(name);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setWordWrap(true);
        controls.bind(control, *label, roles::filled,
                      [label, &control] { label->setText(control.caption()); });
    };
    for (std::size_t i = 0; i < model.Label_Cv.size(); ++i)
        bindLabel(model.Label_Cv[i], indexedName("Label_Cv", i));
    for (std::size_t i = 0; i < model.Label_ST.size(); ++i)
        bindLabel(model.Label_ST[i], indexedName("Label_ST", i));

    for (std::size_t i = 0; i < model.Slider1.size(); ++i) {
        const Slider& control = model.Slider1[i];
        auto* slider = new QSlider(Qt::Horizontal, client);
        slider->setObjectName(indexedName("Slider1", i));
        slider->setAccessibleName(QString::fromUtf8(sliderNames[i]));
        controls.bind(control, *slider, roles::filled, [slider, &control] {
            slider->setRange(control.minimum(), control.maximum());
            slider->setValue(control.value());
        });
        // Values set while showing the model arrive with signals blocked, so
        // whatever comes here is the pupil's move.
        connect(slider, &QSlider::valueChanged, this, [this, i](int value) {
            m_binding.handle([this, i, value] {
                // The value is stored before Slider1_Moved runs, so the handler reads the pupil's
                // new value.
                m_model.Slider1[i].setValue(value);
                m_model.Slider1_Moved(static_cast<int>(i));
            });
        });
    }

    // The group is owned by the window. Each button's id is its index in model.Option1.
    auto* group = new QButtonGroup(this);
    for (std::size_t i = 0; i < model.Option1.size(); ++i) {
        const OptionButton& control = model.Option1[i];
        auto* option = new QRadioButton(client);
        option->setObjectName(indexedName("Option1", i));
        option->setAccessibleName(QString::fromUtf8(optionNames[i]));
        group->addButton(option, static_cast<int>(i));
        controls.bind(control, *option, roles::filled, [option, group, &control] {
            // When the widget already agrees with the model, the group is left alone.
            if (option->isChecked() == control.isChecked()) return;
            // An exclusive group refuses to clear its checked button.
            group->setExclusive(false);
            option->setChecked(control.isChecked());
            // Made exclusive again, so the pupil's clicks still switch from one button to another.
            group->setExclusive(true);
        });
        // clicked is not emitted by setChecked, so only the pupil's clicks reach Option1_Click.
        connect(option, &QRadioButton::clicked, this, [this, i] {
            m_binding.handle([this, i] { m_model.Option1_Click(static_cast<int>(i)); });
        });
    }

    for (std::size_t i = 0; i < model.List_font.size(); ++i) {
        auto* view = new ItemListView(model.List_font[i].list(), client);
        view->setObjectName(indexedName("List_font", i));
        view->setAccessibleName(QString::fromUtf8(fontListNames[i]));
        controls.bindList(model.List_font[i], *view);
        // The view has already passed the click or key to the item list, so handle gets no action
        // of its own here.
        connect(view, &ItemListView::pupilActed, this, [this] { m_binding.handle(); });
    }

    // Only the first of the Text_Cv boxes is shown, as the font sample.
    const TextBox& sampleControl = model.Text_Cv[0];
    auto* sample = new QLineEdit(client);
    sample->setObjectName(QStringLiteral("Text_Cv(0)"));
    sample->setAccessibleName(QStringLiteral("Образец на шрифта"));
    // Read-only: the pupil sees the sample but cannot type in it.
    sample->setReadOnly(true);
    sample->setAlignment(Qt::AlignCenter);
    controls.bind(sampleControl, *sample, roles::box,
                  [sample, &sampleControl] { sample->setText(sampleControl.text()); });
}

void CwiatWindow::buildMenu() {
    QAction* save = menuBar()->addAction(QStringLiteral("Запис"));
    save->setObjectName(QStringLiteral("mnu_zapis"));
    connect(save, &QAction::triggered, this,
            [this] { m_binding.handle([this] { m_model.mnu_zapis_Click(); }); });
    QAction* cancelAction = menuBar()->addAction(QStringLiteral("Отказ"));
    cancelAction->setObjectName(QStringLiteral("mnu_Otkaz"));
    // The menu, the close button and Escape share one path to "Отказ".
    connect(cancelAction, &QAction::triggered, this, &CwiatWindow::cancel);
    addMenuBarKey(*this);
}

void CwiatWindow::cancel() {
    m_binding.handle([this] {
        // Skipped when the model is already closed, so reaching cancel again does not run
        // mnu_Otkaz_Click on a closed model.
        if (!m_model.isClosed()) m_model.mnu_Otkaz_Click();
    });
}

void CwiatWindow::closeEvent(QCloseEvent* event) {
    // The close is always accepted. The model's "Отказ" runs afterwards through cancel.
    event->accept();
    cancel();
}

// Escape reaches the window from any control that has no use for it.
void CwiatWindow::keyPressEvent(QKeyEvent* event) {
    // Only a bare Escape cancels. With any modifier the key goes to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cancel();
        return;
    }
    QMainWindow::keyPressEvent(event);
}
