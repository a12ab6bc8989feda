/*
 * Orders memory-list cells for sorting without ever turning text into a number: empty cells first,
 * then cells that read as a decimal number, by value, then all other texts in natural order.
 * Numbers are compared as digit strings, whole part first and fraction second, so values of any
 * length sort correctly. The natural order walks both texts together, comparing each digit run by
 * value and every other character without regard to case; texts equal in that sense fall back to a
 * byte comparison.
 */
#include "memory/CellOrder.h"

#include <cctype>
#include <cstddef>
#include <string_view>

namespace veldrin {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits with at most one "." or "," between them, surrounded by nothing but blanks.
bool readsAsNumber(std::string_view text, std::string_view& whole, std::string_view& fraction) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // Blanks at both ends are trimmed first. " 88,5 " gives whole "88" and fraction "5"; ".5" and
    // "5." read as numbers; "." alone or "1.2.3" do not.
    std::size_t i = 0;
    while (i < text.size() && isDigit(text[i])) ++i;
    whole = text.substr(0, i);
    fraction = {};
    if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
        const std::size_t start = ++i;
        while (i < text.size() && isDigit(text[i])) ++i;
        fraction = text.substr(start, i - start);
    }
    return i == text.size() && (!whole.empty() || !fraction.empty());
}

std::string_view withoutLeadingZeros(std::string_view digits) {
    while (!digits.empty() && digits.front() == '0') digits.remove_prefix(1);
    return digits;
}

std::string_view withoutTrailingZeros(std::string_view digits) {
    while (!digits.empty() && digits.back() == '0') digits.remove_suffix(1);
    return digits;
}

int sign(int value) { return (value > 0) - (value < 0); }

// Whole numbers of any length by value, without converting them.
int compareWholes(std::string_view a, std::string_view b) {
    a = withoutLeadingZeros(a);
    b = withoutLeadingZeros(b);
    // Once leading zeros are gone, the longer digit string is the larger: "0010" against "9"
    // becomes "10" against "9", and 10 wins. "000" and "" both become empty and compare equal.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return sign(a.compare(b));
}

int compareNumbers(std::string_view wholeA, std::string_view fractionA, std::string_view wholeB,
                   std::string_view fractionB) {
    if (const int order = compareWholes(wholeA, wholeB)) return order;
    // With trailing zeros gone, fractions compare digit by digit as decimals: "5" equals "50", and
    // "05" comes before "5" as .05 before .5.
    return sign(withoutTrailingZeros(fractionA).compare(withoutTrailingZeros(fractionB)));
}

int compareNatural(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            std::size_t endA = i, endB = j;
            while (endA < a.size() && isDigit(a[endA])) ++endA;
            while (endB < b.size() && isDigit(b[endB])) ++endB;
            // "A2" against "A12" compares 2 with 12, so A2 comes first.
            if (const int order = compareWholes(a.substr(i, endA - i), b.substr(j, endB - j))) return order;
            i = endA;
            j = endB;
            continue;
        }
        const int lowerA = std::tolower(static_cast<unsigned char>(a[i]));
        const int lowerB = std::tolower(static_cast<unsigned char>(b[j]));
        if (lowerA != lowerB) return lowerA < lowerB ? -1 : 1;
        ++i;
        ++j;
    }
    // When one text is a prefix of the other, the shorter comes first: "A1" before "A1x".
    if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;
    return sign(a.compare(b));  // equal but for case or leading zeros: still a fixed order
}

}  // namespace

int CompareCells(const std::string& a, const std::string& b) {
    // Only a truly empty cell counts as blank; a cell of spaces trims to nothing, does not read as
    // a number and falls into the natural order.
    if (a.empty() || b.empty()) return a.empty() == b.empty() ? 0 : (a.empty() ? -1 : 1);
    std::string_view wholeA, fractionA, wholeB, fractionB;
    const bool numberA = readsAsNumber(a, wholeA, fractionA);
    const bool numberB = readsAsNumber(b, wholeB, fractionB);
    // Any number comes before any other text.
    if (numberA != numberB) return numberA ? -1 : 1;
    if (numberA) return compareNumbers(wholeA, fractionA, wholeB, fractionB);
    return compareNatural(a, b);
}

}  // namespace veldrin
