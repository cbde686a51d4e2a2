#pragma once

#include <QDate>
#include <QDateTime>

double DateToSerial(const QDate& date);
QDateTime SerialToDateTime(double serial);
double TodaySerial();
