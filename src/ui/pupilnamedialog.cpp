/*
 * Lays out the name dialog: an optional bold test title, a labelled name field, a hint and the
 * start and leave buttons. Each edit asks name(), and so the rule, whether the start button may be
 * enabled. Accepting checks the rule again before closing, and leave or Esc rejects.
 */
#include "ui/pupilnamedialog.h"

#include "ui/programicon.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PupilNameDialog::PupilNameDialog(const QString& testTitle, PupilNameRule rule, QWidget* parent)
    : QDialog(parent), m_rule(std::move(rule)) {
    setObjectName(QStringLiteral("pupilNameDialog"));
    setWindowTitle(QStringLiteral("Кой решава теста?"));
    setWindowIcon(programIcon());

    auto* layout = new QVBoxLayout(this);
    // A title that is empty or all blanks gets no label; a shown title is trimmed.
    if (!testTitle.trimmed().isEmpty()) {
        auto* title = new QLabel(testTitle.trimmed(), this);
        title->setWordWrap(true);
        // Plain text, so a title is shown exactly as written even if it looks like markup.
        title->setTextFormat(Qt::PlainText);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        layout->addWidget(title);
    }
    auto* label = new QLabel(QStringLiteral("&Вашето име и фамилия:"), this);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("pupilName"));
    m_name->setAccessibleName(QStringLiteral("Име на ученика"));
    m_name->setAccessibleDescription(
        QStringLiteral("Резултатът се записва с това име. Без име тестът не започва."));
    // Room to type past the longest name, so that a too long one is seen to be.
    m_name->setMaxLength(m_rule.longest + 20);
    // The buddy makes Alt with the label's marked letter put the focus in the field.
    label->setBuddy(m_name);
    layout->addWidget(label);
    layout->addWidget(m_name);
    auto* hint = new QLabel(QStringLiteral("Резултатът ще се запише с това име."), this);
    hint->setWordWrap(true);
    layout->addWidget(hint);

    auto* buttons = new QDialogButtonBox(this);
    m_start = buttons->addButton(QStringLiteral("&Започни"), QDialogButtonBox::AcceptRole);
    m_start->setObjectName(QStringLiteral("start"));
    m_start->setDefault(true);
    // It is only updated on textChanged, so it stays disabled until an edit gives a name the rule
    // accepts.
    m_start->setEnabled(false);
    QPushButton* leave = buttons->addButton(QStringLiteral("&Изход"), QDialogButtonBox::RejectRole);
    leave->setObjectName(QStringLiteral("leave"));
    layout->addWidget(buttons);

    connect(m_name, &QLineEdit::textChanged, this,
            [this] { m_start->setEnabled(name().has_value()); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // Only a name the record accepts starts the test.
        if (name()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_name->setFocus();
    // Room for a long first name and family name on one line.
    setMinimumWidth(fontMetrics().averageCharWidth() * 45);
}

std::optional<QString> PupilNameDialog::name() const {
    // Returns what the rule makes of the typed text, so callers get any change the rule applies to
    // the name.
    return m_rule.accepted(m_name->text());
}
