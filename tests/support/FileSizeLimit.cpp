#include "tests/support/FileSizeLimit.h"

#include <csignal>
#include <sys/resource.h>

TFileSizeLimit::TFileSizeLimit(qint64 bytes)
{
    // Going past the limit raises SIGXFSZ, which would end the process; ignored, the write fails.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_soft = limit.rlim_cur;
    limit.rlim_cur = rlim_t(bytes); // the hard limit stays, so the soft one can be raised again
    setrlimit(RLIMIT_FSIZE, &limit);
}

TFileSizeLimit::~TFileSizeLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(m_soft);
    setrlimit(RLIMIT_FSIZE, &limit);
}
