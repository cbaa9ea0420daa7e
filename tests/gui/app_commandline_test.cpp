#include "app/commandline.h"

#include <gtest/gtest.h>

#include <vector>

using namespace pagewick;

// A file name that is not valid UTF-8 would reach Qt's file functions with its odd bytes
// replaced, and another name would be looked for. Such names are refused and reported, shown
// with each odd byte as \xNN; the other names go on to be opened.
TEST(CommandLine, FileNamesThatAreNotUtf8AreRefusedWithTheirBytesShown)
{
    struct Case {
        std::vector<const char*> argv; // after the program's name
        QStringList paths;
        QStringList refused;
    };
    const auto raw = [](const char* bytes) { return QString::fromLocal8Bit(bytes); };
    const Case cases[] = {
        {{"a.htm", "caf\xc3\xa9.htm"}, {"a.htm", QString::fromUtf8("caf\xc3\xa9.htm")}, {}},
        {{"caf\xe9.htm", "b.htm"}, {"b.htm"}, {"caf\\xe9.htm"}},
        // A lone lead byte, a sequence cut short, and a valid character beside them.
        {{"\xc3x\xe2\x82.htm\xc3\xa9"}, {}, {QString::fromUtf8("\\xc3x\\xe2\\x82.htm\xc3\xa9")}},
        {{"--dark", "\xff"}, {}, {"\\xff"}},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv{"pagewick"};
        argv.insert(argv.end(), c.argv.begin(), c.argv.end());
        QStringList positional;
        for (const char* arg : c.argv)
            if (arg[0] != '-')
                positional.append(raw(arg));
        const FileArguments files = fileArguments(positional, int(argv.size()), argv.data());
        EXPECT_EQ(files.paths, c.paths) << c.argv.front();
        EXPECT_EQ(files.refused, c.refused) << c.argv.front();
    }
}
