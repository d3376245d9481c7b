#pragma once

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;

// Asks for the pupil's name before a test whose results are kept. "Започни"
// stays disabled until the name is one the record accepts; "Изход" and Esc
// leave without a test.
class PupilNameDialog : public QDialog {
    Q_OBJECT
public:
    explicit PupilNameDialog(const QString& testTitle, QWidget* parent = nullptr);

    // The name as it will be kept, or nothing while it is not acceptable.
    std::optional<QString> name() const;

private:
    QLineEdit* m_name = nullptr;
    QPushButton* m_start = nullptr;
};

// Shows the dialog; the accepted name, or nothing when the pupil left.
std::optional<QString> askPupilName(const QString& testTitle);
