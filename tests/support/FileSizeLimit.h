#pragma once

#include <QString>

// While it lives, no file of the process can grow beyond the given size: a write past it fails
// (EFBIG) as on a full disk. Unlike file permissions this holds for root too, so tests can make
// a write fail half-way wherever they run.
class TFileSizeLimit
{
public:
    explicit TFileSizeLimit(qint64 bytes);
    ~TFileSizeLimit();
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    unsigned long long m_soft = 0;
};
