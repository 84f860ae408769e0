#pragma once

#include <string>

namespace sw {

// Number formatting of the current locale. Only the decimal separator
// differs between locales here; "C" uses '.'.
struct NumberFormat {
  char decimalSeparator = '.';

  // Shortest text that reads back as the same float: whole numbers print
  // without decimals ("1", "999"), very large or small magnitudes in
  // exponent form ("2E+07").
  std::string General(float v) const;
  // Exactly one decimal ("1.5", "12.0").
  std::string Fixed1(float v) const;
};

}  // namespace sw
