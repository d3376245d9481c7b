#pragma once

#include <QString>

// A count with its noun, as Bulgarian puts a noun after a number: the
// singular after 1 alone ("1 опит"), the plural or counting form after any
// other number ("0 опита", "2 опита", "21 опита"). `one` and `many` are UTF-8.
QString counted(qint64 n, const char* one, const char* many);
