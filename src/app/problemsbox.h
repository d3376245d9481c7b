#pragma once

#include "appcore/problemstext.h"

#include <QList>
#include <QString>

#include <memory>

class QMessageBox;

// The message box that says why a test file cannot be opened.
std::unique_ptr<QMessageBox> problemsBox(const QList<Problem>& problems, const QString& fileName);
