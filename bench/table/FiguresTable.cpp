// The table at the end of `make bench`: every figure the benchmarks handed over (BenchFigures.h),
// each next to its goal, printed and written as JSON (`name`, `value`, `unit`, `goal`,
// `meets_goal`).
//
//   figures_table FIGURES.jsonl OUT.json
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// Keeps figures short for the table: about three significant digits, but whole numbers and values
// from 100 up to a million without decimals. So 1234.6 gives 1235, 12.34 gives 12.3, 1.2345 gives
// 1.23 and 1234567 gives 1.23e+06. Zero skips the first test and prints as 0.
std::string Number(double v) {
  char buf[64];
  const double a = std::fabs(v);
  if (a != 0 && (a >= 1e6 || a < 1e-3)) std::snprintf(buf, sizeof buf, "%.3g", v);
  else if (a >= 100 || v == std::floor(v)) std::snprintf(buf, sizeof buf, "%.0f", v);
  else if (a >= 10) std::snprintf(buf, sizeof buf, "%.1f", v);
  else std::snprintf(buf, sizeof buf, "%.3g", v);
  return buf;
}

}  // namespace

// Returns 2 for a wrong argument count and 1 when the output stream has failed. A missed goal
// shows in the table and the JSON but leaves the status at 0.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: figures_table FIGURES.jsonl OUT.json\n");
    return 2;
  }
  // In the order the figures first came, each with its last value.
  std::vector<Json> figures;
  std::ifstream in(argv[1]);
  std::string line;
  while (std::getline(in, line)) {
    // Parsing without exceptions yields a discarded value for a malformed line, which is then
    // skipped like one that lacks a name or value.
    Json f = Json::parse(line, nullptr, false);
    if (f.is_discarded() || !f.contains("name") || !f.contains("value")) continue;
    bool replaced = false;
    for (Json& g : figures)
      if (g["name"] == f["name"]) {
        // Overwriting in place keeps the first position: A=1, B=2, A=3 ends as A=3, B=2.
        g = f;
        replaced = true;
      }
    if (!replaced) figures.push_back(f);
  }

  Json out = Json::array();
  // Starts at the length of the heading "figure", so the column never gets narrower than its
  // title.
  size_t width = 6;
  for (const Json& f : figures) width = std::max(width, f["name"].get<std::string>().size());
  std::printf("\n%-*s  %14s  %-16s  %s\n", static_cast<int>(width), "figure", "value", "goal", "meets goal");
  int missed = 0;
  for (const Json& f : figures) {
    const std::string name = f["name"], unit = f.value("unit", "");
    const double value = f["value"];
    // The two nulls stay for a figure without a goal, which the table shows as dashes.
    Json row = {{"name", name}, {"value", value}, {"unit", unit}, {"goal", nullptr}, {"meets_goal", nullptr}};
    std::string goalText = "-", meets = "-";
    if (f.contains("goal")) {
      const std::string kind = f.value("goal_kind", "<=");
      const double goal = f["goal"];
      // Any kind other than ">=" counts as an upper limit, and a value equal to its goal meets it.
      const bool ok = kind == ">=" ? value >= goal : value <= goal;
      goalText = kind + " " + Number(goal) + (unit.empty() ? "" : " " + unit);
      meets = ok ? "yes" : "NO";
      missed += !ok;
      row["goal"] = goalText;
      row["meets_goal"] = ok;
    }
    std::printf("%-*s  %14s  %-16s  %s\n", static_cast<int>(width), name.c_str(),
                (Number(value) + (unit.empty() ? "" : " " + unit)).c_str(), goalText.c_str(), meets.c_str());
    out.push_back(row);
  }
  std::printf("%zu figures, %d below their goal; written to %s\n", figures.size(), missed, argv[2]);
  std::ofstream o(argv[2]);
  o << out.dump(2) << "\n";
  return o ? 0 : 1;
}
