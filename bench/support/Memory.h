#pragma once
// The process's resident memory (Linux): the current resident set and its peak since the last
// reset, in MB. A measurement resets the peak, notes the resident set, does its work and reads
// the peak: the growth of the resident set at its highest. Memory freed before a measurement
// goes back to the system first, so that a later measurement does not grow into it unseen.

#include <QFile>

#include <malloc.h>

namespace benchmem {

// A field of /proc/self/status ("VmRSS", "VmHWM") in MB; -1 when it cannot be read.
inline double status(const char *field)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024;
    return -1;
}

// The growth of the resident set, at its peak, while `work` runs; -1 when the peak cannot be
// reset (kernel without clear_refs).
template <class Work> double peakGrowth(Work &&work)
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        return -1;
    clear.close();
    const double before = status("VmRSS");
    work();
    return status("VmHWM") - before;
}

} // namespace benchmem
