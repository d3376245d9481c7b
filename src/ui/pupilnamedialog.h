#pragma once

#include <QDialog>

#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

// Which names are kept: the name as it would be kept from what was typed, or
// nothing when it is not acceptable; and the most characters a kept name has.
struct PupilNameRule {
    std::function<std::optional<QString>(const QString&)> accepted;
    int longest = 0;
};

// Asks for the pupil's name before a test whose results are kept. "Започни"
// stays disabled until the name is one `rule` accepts; "Изход" and Esc
// leave without a test.
class PupilNameDialog : public QDialog {
    Q_OBJECT
public:
    PupilNameDialog(const QString& testTitle, PupilNameRule rule, QWidget* parent = nullptr);

    // The name as it will be kept, or nothing while it is not acceptable.
    std::optional<QString> name() const;

private:
    PupilNameRule m_rule;
    QLineEdit* m_name = nullptr;
    QPushButton* m_start = nullptr;
};
