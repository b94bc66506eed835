#pragma once
// Tells the host's progress callback how a decode goes, a few dozen times per picture rather than
// on every row, and carries its request to stop.
#include "platform/SusiePluginApi.h"

namespace susie {

class Progress {
public:
    Progress(SusieProgressCallback callback, long data) : m_callback(callback), m_data(data) {}

    // Reports done of total; true when the host asked to stop. Calls the callback at the start,
    // at the end and whenever done has moved on by a step since the last call.
    bool cancelled(int done, int total);

private:
    static constexpr int kReportsPerPicture = 32;

    SusieProgressCallback m_callback;
    long m_data;
    int m_lastReported = -1;
};

}
