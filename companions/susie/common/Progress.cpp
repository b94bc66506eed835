/*
 * Thins a decoder's reports to steps of a thirty-second of the total: every 20th row of 640.
 */
#include "common/Progress.h"

namespace susie {

bool Progress::cancelled(int done, int total)
{
    if (!m_callback)
        return false;
    // Below a total of 32 the step is 0 and every advance is passed on.
    const int step = total / kReportsPerPicture;
    if (m_lastReported >= 0 && done != total && done - m_lastReported < step)
        return false;
    m_lastReported = done;
    return m_callback(done, total, m_data) != 0;
}

}
