#pragma once
// The report's pictures, drawn as inline SVG: line charts (one line per
// series) and grouped bar charts, with axes, ticks and a legend.

#include <string>
#include <utility>
#include <vector>

namespace velmo::balance {

struct Series {
  std::string name;
  std::string color;  // CSS colour
  std::vector<std::pair<double, double>> points;  // x, y
};

std::string LineChart(const std::string& title, const std::string& xLabel, const std::string& yLabel,
                      const std::vector<Series>& series);

struct BarGroup {
  std::string label;
  std::vector<double> values;  // one per series, in the order of `names`
};

std::string BarChart(const std::string& title, const std::string& yLabel, const std::vector<std::string>& names,
                     const std::vector<std::string>& colors, const std::vector<BarGroup>& groups);

// Text made safe inside HTML and SVG.
std::string Escape(const std::string& text);
// A number with `places` decimals, the same text on every machine.
std::string Fixed(double v, int places);

}  // namespace velmo::balance
