// Times the weight chart's redraw: 10,000 weigh-ins over 15 years, drawn
// into a bitmap of the given size with the toolkit's graphics context, as
// the paint handler draws them (a window's paint is not finished when
// Update returns on every platform, so it is not timed that way).
// Prints the best and the median of the rounds.
//
// Usage: quillory-chart-bench [WIDTH HEIGHT [ROUNDS]]

#include "WeightChart.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/frame.h>
#include <wx/graphics.h>

#include <algorithm>
#include <ctime>
#include <cmath>
#include <deque>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
// One weigh-in every 13 hours or so for 15 years, with a month left out
// now and then, drifting like a real weight.
WeightHistory FifteenYears(int count)
{
    std::deque<PreviewWeighIn> weighIns;
    const long long first = WeighInTime::DaysFromCivil(2011, 1, 1);
    const double span = 15 * 365.25;
    for (int index = 0; weighIns.size() < static_cast<std::size_t>(count); ++index)
    {
        const double days = first + span * index / (count * 1.1);
        if (std::fmod(days, 400.0) < 35)
            continue;
        PreviewWeighIn weighIn;
        const int seconds = static_cast<int>((days - std::floor(days)) * 86400);
        weighIn.localSeconds = static_cast<long long>(days) * 86400 + seconds / 60 * 60;
        weighIn.hasTime = true;
        weighIn.weight = 180 + 8 * std::sin(index / 300.0) - index / 1000.0 + (index % 7) * 0.3;
        weighIns.push_back(weighIn);
    }
    WeightHistory history;
    history.Add(weighIns);
    return history;
}

// Processor time, which the other programs of a busy machine do not add
// to as they add to the wall-clock time.
double Milliseconds(std::clock_t start)
{
    return 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

void Report(const char* what, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    std::printf("%s: best %.1f ms, median %.1f ms of processor time\n", what, times.front(), times[times.size() / 2]);
}
} // namespace

class ChartBenchApp : public wxApp
{
public:
    bool OnInit() override
    {
        const int width = argc > 2 ? std::atoi(argv[1].c_str()) : 1600;
        const int height = argc > 2 ? std::atoi(argv[2].c_str()) : 1000;
        const int rounds = argc > 3 ? std::atoi(argv[3].c_str()) : 20;
        const WeightHistory history = FifteenYears(10000);

        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "chart", wxDefaultPosition, wxSize(width, height));
        WeightChart* chart = new WeightChart(frame);
        chart->SetHistory(history, "lb");
        frame->Show();

        // The chart drawn into an image, as a paint handler draws into the
        // window's buffer; and the same with the image then copied into a
        // bitmap, which a paint does not do.
        std::vector<double> drawn;
        std::vector<double> copied;
        for (int round = 0; round < rounds; ++round)
        {
            wxImage image(width, height);
            const std::clock_t start = std::clock();
            std::unique_ptr<wxGraphicsContext> context(wxGraphicsContext::Create(image));
            chart->Draw(*context, wxSize(width, height));
            context->Flush();
            drawn.push_back(Milliseconds(start));
            context.reset();
            const wxBitmap bitmap(image);
            copied.push_back(Milliseconds(start));
        }
        std::printf("%zu weigh-ins, %d x %d pixels, %d rounds\n", history.WeighIns().size(), width, height, rounds);
        Report("drawn", drawn);
        Report("drawn and copied into a bitmap", copied);
        frame->Destroy();
        return false;
    }
};

wxIMPLEMENT_APP(ChartBenchApp);
