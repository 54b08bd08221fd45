/*
 * Fills in the ${...} placeholders of SVG fragments. ExpandFile reads the source and starts Expand
 * at depth 0; Expand copies plain text and resolves placeholders from left to right. A parameter
 * value starting with "@" leads to a recursive call, other non-numeric text is escaped, and the
 * rest goes through Expr and FormatNumber. Results are not scanned again, so a "${" inside a
 * parameter's text is printed as it stands. On failure the output may hold part of the text.
 */
#include "Template.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "AniFormat.h"

namespace sheets {

namespace {

// The source is depth 0 and includes may reach depth 4; an include met there fails, which stops a
// file that includes itself.
constexpr int kMaxIncludeDepth = 4;

const Param* FindParam(const std::vector<Param>& params, const std::string& key) {
    // Later values win, so a frame's own parameters override the built-in ones.
    for (size_t i = params.size(); i-- > 0;)
        if (params[i].key == key) return &params[i];
    return nullptr;
}

// The whole string has to be a finite number, so "12px" counts as text. *v may be overwritten even
// when the result is false.
bool ParseNumber(const std::string& s, double* v) {
    if (s.empty()) return false;
    char* end = nullptr;
    *v = std::strtod(s.c_str(), &end);
    return *end == '\0' && std::isfinite(*v);
}

// Recursive-descent arithmetic over numbers and numeric parameters.
class Expr {
public:
    Expr(const std::string& s, const std::vector<Param>& params) : s_(s), params_(params) {}
    // Text left over after the sum is a failure: "2 3" stops at the 3.
    bool Evaluate(double* v) {
        if (!Sum(v)) return false;
        Skip();
        return pos_ == s_.size();
    }
    std::string error;

private:
    void Skip() {
        while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
    }
    // Operands are products, so 2+3*4 gives 14, and folding from the left makes 10-4-3 give 3. A
    // character other than + or - ends the loop with success and is left to the caller, which is
    // how a ) gets back to Factor.
    bool Sum(double* v) {
        if (!Product(v)) return false;
        for (;;) {
            Skip();
            if (pos_ >= s_.size() || (s_[pos_] != '+' && s_[pos_] != '-')) return true;
            char op = s_[pos_++];
            double r;
            if (!Product(&r)) return false;
            *v = op == '+' ? *v + r : *v - r;
        }
    }
    bool Product(double* v) {
        if (!Factor(v)) return false;
        for (;;) {
            Skip();
            if (pos_ >= s_.size() || (s_[pos_] != '*' && s_[pos_] != '/')) return true;
            char op = s_[pos_++];
            double r;
            if (!Factor(&r)) return false;
            if (op == '/' && r == 0) return Fail("division by zero");
            *v = op == '*' ? *v * r : *v / r;
        }
    }
    bool Factor(double* v) {
        Skip();
        if (pos_ >= s_.size()) return Fail("expression ends early");
        char c = s_[pos_];
        if (c == '-') {
            ++pos_;
            if (!Factor(v)) return false;
            *v = -*v;
            return true;
        }
        if (c == '(') {
            ++pos_;
            if (!Sum(v)) return false;
            Skip();
            if (pos_ >= s_.size() || s_[pos_] != ')') return Fail("missing )");
            ++pos_;
            return true;
        }
        size_t start = pos_;
        // Takes digits and points together, so 1.2.3 is refused as one bad number. An exponent is
        // not read here, though a parameter's value may have one.
        if ((c >= '0' && c <= '9') || c == '.') {
            while (pos_ < s_.size() && ((s_[pos_] >= '0' && s_[pos_] <= '9') || s_[pos_] == '.')) ++pos_;
            return ParseNumber(s_.substr(start, pos_ - start), v) || Fail("bad number");
        }
        while (pos_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_')) ++pos_;
        std::string name = s_.substr(start, pos_ - start);
        if (name.empty()) return Fail(std::string("unexpected '") + c + "'");
        const Param* p = FindParam(params_, name);
        if (!p) return Fail("no parameter " + name);
        // Values are not evaluated as expressions: a parameter holding "2+3" is refused here.
        return ParseNumber(p->value, v) || Fail("parameter " + name + " is not a number");
    }
    bool Fail(const std::string& why) {
        error = why;
        return false;
    }
    const std::string& s_;
    const std::vector<Param>& params_;
    size_t pos_ = 0;
};

bool IsIdentifier(const std::string& s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// Makes text fit for element content and double-quoted attributes; an apostrophe passes unchanged.
std::string EscapeXml(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

}  // namespace

std::string FormatNumber(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // Stripping zeros stops at the point, so 2.500 gives 2.5, 3.000 gives 3 and 1000.000 keeps its
    // whole part.
    if (!s.empty() && s.back() == '.') s.pop_back();
    // A value such as -0.0001 rounds to -0.000 and would otherwise print as -0.
    if (s == "-0") s = "0";
    return s;
}

bool Template::ExpandFile(const std::string& source, const std::vector<Param>& params, std::string* out,
                          std::string* error) const {
    std::vector<uint8_t> bytes;
    if (!ReadFile(root_ + "/" + source, &bytes)) {
        *error = "cannot read " + source;
        return false;
    }
    std::string text(bytes.begin(), bytes.end());
    if (!Expand(text, params, 0, out, error)) {
        *error = source + ": " + *error;
        return false;
    }
    return true;
}

bool Template::Expand(const std::string& text, const std::vector<Param>& params, int depth, std::string* out,
                      std::string* error) const {
    out->clear();
    size_t pos = 0;
    while (pos < text.size()) {
        size_t open = text.find("${", pos);
        if (open == std::string::npos) {
            out->append(text, pos, std::string::npos);
            break;
        }
        out->append(text, pos, open - pos);
        // The first } closes the placeholder, so an expression cannot contain one. In "a${rw}b"
        // open is 1 and close is 5, giving "rw" and pos 6.
        size_t close = text.find('}', open);
        if (close == std::string::npos) {
            *error = "unclosed ${";
            return false;
        }
        std::string expr = text.substr(open + 2, close - open - 2);
        pos = close + 1;
        const Param* p = IsIdentifier(expr) ? FindParam(params, expr) : nullptr;
        double number = 0;
        if (p && !p->value.empty() && p->value[0] == '@') {
            if (depth >= kMaxIncludeDepth) {
                *error = "includes nest too deep at " + p->value;
                return false;
            }
            std::vector<uint8_t> bytes;
            if (!ReadFile(root_ + "/" + p->value.substr(1), &bytes)) {
                *error = "cannot read " + p->value.substr(1);
                return false;
            }
            std::string included;
            if (!Expand(std::string(bytes.begin(), bytes.end()), params, depth + 1, &included, error)) return false;
            out->append(included);
        } else if (p && !ParseNumber(p->value, &number)) {
            // An empty value is not a number, so it comes here and prints nothing.
            out->append(EscapeXml(p->value));
        } else {
            // Numeric parameters come this way too, so 1.50 is printed as 1.5; an unknown name
            // gets its error from Expr.
            Expr e(expr, params);
            if (!e.Evaluate(&number)) {
                *error = "${" + expr + "}: " + e.error;
                return false;
            }
            out->append(FormatNumber(number));
        }
    }
    return true;
}

}  // namespace sheets
