#pragma once
#include <iosfwd>
#include <string>
#include <string_view>

namespace levelkit {

// A level tool's arguments, walked one at a time, with the messages every tool gives: each
// begins with the tool's name, and a wrong argument ends the run with exit status 2.
//   CommandLine args("meaninggen", argc, argv);
//   while (args.next()) {
//       if (args.isHelp()) { usage(std::cout); return 0; }
//       else if (args.is("--output")) output = args.value();
//       else return args.unknown(usage);
//   }
class CommandLine {
public:
    using Usage = void (*)(std::ostream&);

    CommandLine(std::string tool, int argc, char** argv);

    // Moves to the next argument; false once they are all read.
    bool next();
    const std::string& arg() const { return arg_; }
    bool is(std::string_view option) const { return arg_ == option; }
    bool isHelp() const { return is("--help") || is("-h"); }
    // The argument after the current option. Without one, "<tool>: <option> needs <what>" on
    // standard error ends the run with exit status 2.
    std::string value(std::string_view what = "a value");
    // "<tool>: unknown argument "<arg>"" and the usage on standard error; returns the exit
    // status 2 for main to return.
    int unknown(Usage usage) const;

private:
    std::string tool_;
    int argc_;
    char** argv_;
    int at_ = 0;
    std::string arg_;
};

// Writes `text` to the file at `path`, or to standard output when `path` is empty. A file
// that cannot be written gives "<tool>: cannot write <path>" on standard error and false.
bool writeOrPrint(std::string_view tool, const std::string& path, const std::string& text);

}  // namespace levelkit
