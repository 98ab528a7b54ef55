/*
 * Builds charts as plain strings of SVG markup. LineChart and BarChart take the same path: find
 * the largest value, round it up with NiceTop, let Frame open the picture and draw title, grid and
 * axes, append their own marks, then add the Legend and the closing tag that Frame leaves out.
 * Data is scaled from zero into a plot of fixed size.
 */
#include "balance/Svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace velmo::balance {
namespace {

constexpr double kWidth = 620, kHeight = 320;
constexpr double kLeft = 60, kRight = 20, kTop = 52, kBottom = 84;
// 620 - 60 - 20 = 540 wide and 320 - 52 - 84 = 184 high. Title and legend use the top margin,
// slanted bar labels the bottom one.
constexpr double kPlotW = kWidth - kLeft - kRight, kPlotH = kHeight - kTop - kBottom;

// For labels: whole numbers and anything from 100 up print without decimals, the rest with two
// significant digits, so 0.333 gives 0.33.
std::string Num(double v) {
  char text[32];
  if (std::fabs(v) >= 100 || v == std::floor(v))
    std::snprintf(text, sizeof text, "%.0f", v);
  else
    std::snprintf(text, sizeof text, "%.2g", v);
  return text;
}

// For coordinates, where Num is too coarse: the second grid line lies at 199.2, which Num would
// print as 199.
std::string At(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

// A round top for an axis that reaches `max`: 1, 2 or 5 times a power of ten, times 5 ticks.
double NiceTop(double max) {
  // Catches NaN too. The charts divide by the result, so empty or all-zero data must not yield 0.
  if (!(max > 0)) return 1;
  const double step = max / 5;
  const double power = std::pow(10, std::floor(std::log10(step)));
  // For a max of 37 the step is 7.4 and the power 1; 1, 2 and 5 fall short, 10 fits, and the top
  // becomes 50.
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * power >= step) return m * power * 5;
  return max;
}

std::string Frame(const std::string& title, const std::string& xLabel, const std::string& yLabel, double yTop) {
  std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + Num(kWidth) + " " + Num(kHeight) +
                  "\" width=\"" + Num(kWidth) + "\" height=\"" + Num(kHeight) + "\" role=\"img\">";
  s += "<title>" + Escape(title) + "</title>";
  s += "<text x=\"" + Num(kWidth / 2) + "\" y=\"20\" class=\"t\">" + Escape(title) + "</text>";
  for (int i = 0; i <= 5; ++i) {
    // SVG's y grows downward, so tick 0 lies at 236, the foot of the plot, and tick 5 at 52.
    const double y = kTop + kPlotH - kPlotH * i / 5;
    s += "<line x1=\"" + Num(kLeft) + "\" x2=\"" + Num(kLeft + kPlotW) + "\" y1=\"" + At(y) + "\" y2=\"" + At(y) +
         "\" class=\"g\"/>";
    s += "<text x=\"" + Num(kLeft - 6) + "\" y=\"" + At(y + 4) + "\" class=\"yl\">" + Num(yTop * i / 5) + "</text>";
  }
  s += "<line x1=\"" + Num(kLeft) + "\" x2=\"" + Num(kLeft) + "\" y1=\"" + Num(kTop) + "\" y2=\"" + Num(kTop + kPlotH) +
       "\" class=\"a\"/>";
  s += "<line x1=\"" + Num(kLeft) + "\" x2=\"" + Num(kLeft + kPlotW) + "\" y1=\"" + Num(kTop + kPlotH) + "\" y2=\"" +
       Num(kTop + kPlotH) + "\" class=\"a\"/>";
  s += "<text x=\"" + Num(kLeft + kPlotW / 2) + "\" y=\"" + Num(kHeight - 8) + "\" class=\"xt\">" + Escape(xLabel) +
       "</text>";
  s += "<text transform=\"translate(14 " + Num(kTop + kPlotH / 2) + ") rotate(-90)\" class=\"xt\">" + Escape(yLabel) +
       "</text>";
  return s;
}

std::string Legend(const std::vector<std::string>& names, const std::vector<std::string>& colors) {
  std::string s;
  // Between the title and the plot.
  double x = kLeft + 8;
  for (size_t i = 0; i < names.size(); ++i) {
    s += "<rect x=\"" + At(x) + "\" y=\"" + Num(kTop - 20) + "\" width=\"12\" height=\"12\" fill=\"" + colors[i] + "\"/>";
    s += "<text x=\"" + At(x + 16) + "\" y=\"" + Num(kTop - 10) + "\" class=\"lg\">" + Escape(names[i]) + "</text>";
    // The text is not measured: 28 covers the swatch and gaps, and each byte of the name counts as
    // 7, so a six-letter name moves the next entry by 70.
    x += 28 + 7.0 * static_cast<double>(names[i].size());
  }
  return s;
}

}  // namespace

// Escape a text only once: the & of an entity would be escaped again. UTF-8 passes intact, as its
// multi-byte characters contain no ASCII bytes.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Fixed(double v, int places) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", places, v);
  return text;
}

std::string LineChart(const std::string& title, const std::string& xLabel, const std::string& yLabel,
                      const std::vector<Series>& series) {
  double xMax = 0, yMax = 0;
  for (const Series& s : series)
    for (auto [x, y] : s.points) {
      xMax = std::max(xMax, x);
      yMax = std::max(yMax, y);
    }
  const double xTop = NiceTop(xMax), yTop = NiceTop(yMax);
  std::string svg = Frame(title, xLabel, yLabel, yTop);
  for (int i = 0; i <= 5; ++i) {
    const double x = kLeft + kPlotW * i / 5;
    svg += "<text x=\"" + At(x) + "\" y=\"" + Num(kTop + kPlotH + 16) + "\" class=\"xl\">" + Num(xTop * i / 5) + "</text>";
  }
  std::vector<std::string> names, colors;
  for (const Series& s : series) {
    names.push_back(s.name);
    colors.push_back(s.color);
    std::string points;
    for (auto [x, y] : s.points)
      points += At(kLeft + kPlotW * x / xTop) + "," + At(kTop + kPlotH - kPlotH * y / yTop) + " ";
    svg += "<polyline fill=\"none\" stroke=\"" + s.color + "\" stroke-width=\"2\" points=\"" + points + "\"/>";
  }
  return svg + Legend(names, colors) + "</svg>";
}

std::string BarChart(const std::string& title, const std::string& yLabel, const std::vector<std::string>& names,
                     const std::vector<std::string>& colors, const std::vector<BarGroup>& groups) {
  double yMax = 0;
  for (const BarGroup& g : groups)
    for (double v : g.values) yMax = std::max(yMax, v);
  const double yTop = NiceTop(yMax);
  std::string svg = Frame(title, "", yLabel, yTop);
  const double slot = groups.empty() ? kPlotW : kPlotW / static_cast<double>(groups.size());
  // Three groups give slots of 180, and two names then get 72 each, with a tenth of the slot free
  // on either side. The max avoids dividing by zero without names.
  const double bar = slot * 0.8 / static_cast<double>(std::max<size_t>(names.size(), 1));
  for (size_t g = 0; g < groups.size(); ++g) {
    const double x0 = kLeft + slot * static_cast<double>(g) + slot * 0.1;
    for (size_t i = 0; i < groups[g].values.size() && i < colors.size(); ++i) {
      const double h = kPlotH * groups[g].values[i] / yTop;
      // A rect is placed by its top edge, hence the foot of the plot minus h. The nested title
      // shows on hover and reads names[i], so names must cover each bar drawn.
      svg += "<rect x=\"" + At(x0 + bar * static_cast<double>(i)) + "\" y=\"" + At(kTop + kPlotH - h) + "\" width=\"" +
             At(bar * 0.92) + "\" height=\"" + At(h) + "\" fill=\"" + colors[i] + "\"><title>" +
             Escape(groups[g].label + " " + names[i] + ": " + Num(groups[g].values[i])) + "</title></rect>";
    }
    // Slanted, so that long names next to each other stay readable.
    svg += "<text transform=\"translate(" + At(x0 + slot * 0.4) + " " + Num(kTop + kPlotH + 14) +
           ") rotate(-30)\" class=\"xr\">" + Escape(groups[g].label) + "</text>";
  }
  return svg + Legend(names, colors) + "</svg>";
}

}  // namespace velmo::balance
