#include "core/text/DateTime.h"

#include <fmt/core.h>

#include <chrono>

#include "core/text/NumberFormat.h"
#include "core/text/Regex.h"
#include "core/text/Strings.h"
#include "core/text/Unicode.h"
#include "engine/types/Data.h"

namespace VelmoraCore::Text {
namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days FirstDay{chrono::year(1) / 1 / 1};
constexpr chrono::seconds Span = chrono::sys_days(chrono::year(10000) / 1 / 1) - FirstDay;

const std::vector<Regex>& Layouts() {
    static const std::vector<Regex> layouts = [] {
        const std::string weekday = R"((?:[a-z]{3},?\s+)?)", monthName = "(?<MONTH>[a-z]{3})";
        const std::string year = "(?<YEAR>[0-9]{4})", month = "(?<MONTH>[0-9]{1,2})", day = "(?<DAY>[0-9]{1,2})";
        const std::string time =
            R"((?:[T\s]+(?<HOUR>[0-9]{1,2}):(?<MINUTE>[0-9]{2})(?::(?<SECOND>[0-9]{2})(?:\.[0-9]+)?)?)?)";
        const std::string zone = R"(\s*(?:Z|GMT|(?<SIGN>[+-])(?<ZONE_HOUR>[0-9]{2}):?(?<ZONE_MINUTE>[0-9]{2}))?)";
        const std::string gap = R"(\s+)";
        const auto layout = [&](const std::string& body) {
            return Regex("^" + body + zone + "$", Regex::Options::IgnoreCase);
        };
        return std::vector{
            layout(year + "-" + month + "-" + day + time),
            layout(month + "/" + day + "/" + year + time),
            layout(weekday + monthName + gap + day + time + gap + year),
            layout(weekday + day + gap + monthName + gap + year + time),
        };
    }();
    return layouts;
}

int Number(std::string_view digits) { return NumberFormat::Invariant().Parse<int>(digits).value_or(0); }

int MonthNumber(std::string_view text) {
    constexpr std::string_view Names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < engine::CountOf(Names); ++i) {
        if (EqualsIgnoringCase(text, Names[i])) return i + 1;
    }
    return Number(text);
}

std::optional<DateTime> FromMatch(const Regex::Match& match) {
    const auto date = chrono::year(Number(match["YEAR"])) / MonthNumber(match["MONTH"]) / Number(match["DAY"]);
    const chrono::hours hour(Number(match["HOUR"])), zoneHour(Number(match["ZONE_HOUR"]));
    const chrono::minutes minute(Number(match["MINUTE"])), zoneMinute(Number(match["ZONE_MINUTE"]));
    const chrono::seconds second(Number(match["SECOND"]));
    if (!date.ok() || hour.count() > 23 || minute.count() > 59 || second.count() > 59) return std::nullopt;

    const auto zone = (zoneHour + zoneMinute) * (match["SIGN"] == "-" ? -1 : 1);
    const chrono::seconds moment = chrono::sys_days(date) - FirstDay + hour + minute + second - zone;
    return moment.count() >= 0 && moment < Span ? std::optional(DateTime{moment.count()}) : std::nullopt;
}

void ReadDate(const engine::Data& data, DateTime& date) { date = DateTime::Parse(data.Text()); }
engine::Json WriteDate(const DateTime& date) { return date.ToString("s"); }

}  // namespace

DateTime DateTime::FromUnixTime(std::int64_t unixSeconds) {
    return {(chrono::sys_seconds(chrono::seconds(unixSeconds)) - FirstDay).count()};
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    for (const Regex& layout : Layouts()) {
        if (const auto match = layout.Find(Trim(text))) return FromMatch(*match);
    }
    return std::nullopt;
}

DateTime DateTime::Parse(std::string_view text) {
    if (const auto date = TryParse(text)) return *date;
    throw FormatError(fmt::format("\"{}\" is not a date", text));
}

void DateTime::Describe(engine::TypeBuilder<DateTime>& type) {
    type.ReadWith<ReadDate>();
    type.WriteWith<WriteDate>();
}

std::string DateTime::ToString(std::string_view format) const {
    const auto moment = FirstDay + chrono::seconds(seconds);
    const auto midnight = chrono::floor<chrono::days>(moment);
    const chrono::year_month_day date(midnight);
    const chrono::hh_mm_ss time(moment - midnight);
    const std::pair<std::string_view, std::int64_t> fields[] = {
        {"yyyy", int(date.year())},   {"MM", unsigned(date.month())}, {"dd", unsigned(date.day())},
        {"HH", time.hours().count()}, {"mm", time.minutes().count()}, {"ss", time.seconds().count()},
    };

    std::string text(format == "s" ? "yyyy-MM-ddTHH:mm:ss" : format);
    for (const auto& [token, value] : fields)
        text = ReplaceAll(text, token, fmt::format("{:0{}}", value, token.size()));
    return text;
}

}  // namespace VelmoraCore::Text
