/*
 * Puts a number and a Bulgarian noun together, singular only for 1.
 */
#include "report/reportwords.h"

QString counted(qint64 n, const char* one, const char* many) {
    return QString::number(n) + u' ' + QString::fromUtf8(n == 1 ? one : many);
}
