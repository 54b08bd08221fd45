// Expands the SVG fragments the catalogue names. A fragment is SVG markup
// with ${...} placeholders: a parameter's text (XML-escaped), a file included
// through a parameter whose value starts with "@" (expanded with the same
// parameters), or arithmetic over numbers and numeric parameters
// (+ - * / and parentheses, e.g. ${rw-12} or ${(p*n)/2}).
#pragma once

#include <string>
#include <vector>

#include "Catalogue.h"

namespace sheets {

class Template {
public:
    // Fragments and includes are read relative to root.
    explicit Template(const std::string& root) : root_(root) {}

    bool ExpandFile(const std::string& source, const std::vector<Param>& params, std::string* out,
                    std::string* error) const;

private:
    bool Expand(const std::string& text, const std::vector<Param>& params, int depth, std::string* out,
                std::string* error) const;
    std::string root_;
};

// Formats a number the way placeholders print it (at most 3 decimals).
std::string FormatNumber(double v);

}  // namespace sheets
