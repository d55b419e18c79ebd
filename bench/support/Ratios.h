#pragma once
// One figure of a benchmark beside its baseline, both measured in the same run of the same
// process: every run is printed with its ratio (figure / baseline), then the min and median of
// the figure and of the ratios. Shared machines vary from run to run; the ratio of a run is what
// compares, and every run shows, so a slow outlier is seen rather than hidden behind a best-of.
// Prints figures only: a target is quoted for the reader, never judged against the clock.

#include <QString>

#include <algorithm>
#include <cstdio>
#include <vector>

class Ratios {
public:
    // figure: what is timed; baseline: what it is compared with; unit: of both values ("ms");
    // target: the goal, as text for the reader ("<= 1.5").
    Ratios(QString figure, QString baseline, QString unit = QStringLiteral("ms"), QString target = {})
        : m_figure(std::move(figure)), m_baseline(std::move(baseline)), m_unit(std::move(unit)),
          m_target(std::move(target))
    {
    }

    // One run; a negative value marks a failed measurement and is printed, not counted.
    void add(double value, double base) { m_runs.push_back({value, base}); }
    int runs() const { return int(m_runs.size()); }

    void print() const
    {
        std::printf("%s, beside %s (%s)\n", qPrintable(m_figure), qPrintable(m_baseline), qPrintable(m_unit));
        std::vector<double> values, ratios;
        for (size_t i = 0; i < m_runs.size(); ++i) {
            const Run &r = m_runs[i];
            if (r.value < 0 || r.base <= 0) {
                std::printf("  run %2zu  %10.3f  baseline %10.3f  (not measured)\n", i + 1, r.value, r.base);
                continue;
            }
            values.push_back(r.value);
            ratios.push_back(r.value / r.base);
            std::printf("  run %2zu  %10.3f  baseline %10.3f  ratio %6.2f\n", i + 1, r.value, r.base, r.value / r.base);
        }
        if (ratios.empty())
            return;
        std::printf("  min %10.3f  median %10.3f %s;  ratio min %.2f  median %.2f", min(values), median(values),
                    qPrintable(m_unit), min(ratios), median(ratios));
        if (!m_target.isEmpty())
            std::printf("  (target %s)", qPrintable(m_target));
        std::printf("\n");
    }

    static double min(std::vector<double> v) { return *std::min_element(v.begin(), v.end()); }
    static double median(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

private:
    struct Run {
        double value, base;
    };
    QString m_figure, m_baseline, m_unit, m_target;
    std::vector<Run> m_runs;
};
