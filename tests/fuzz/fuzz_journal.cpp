// The journal reader takes any bytes without harm: what it reads back is a record that writes
// and reads back as itself, and what it refuses has a reason. A record built from the input
// writes and reads back unchanged.
#include "fuzzinput.h"
#include "workspace/recoveryjournal.h"

using namespace pagewick;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString why;
    if (const std::optional<JournalRecord> read = decodeJournal(bytes, &why)) {
        if (decodeJournal(encodeJournal(*read)) != read)
            fuzz::fail("a journal read back does not write and read back as itself");
    } else if (why.isEmpty()) {
        fuzz::fail("a journal was refused without a reason");
    }

    fuzz::Input in(data, size);
    JournalRecord record;
    if (in.flag())
        record.format = FileFormat::utf8(in.flag());
    record.name = in.text(300);
    if (record.name.isEmpty())
        record.name = QStringLiteral("noname1.htm");
    // Names go to disk as UTF-8: a lone surrogate cannot, and is not part of a name.
    record.name = QString::fromUtf8(record.name.toUtf8());
    record.text = in.rest();
    const std::optional<JournalRecord> back = decodeJournal(encodeJournal(record), &why);
    if (!back)
        fuzz::fail("a journal just written cannot be read");
    if (*back != record)
        fuzz::fail("a journal just written reads back as another record");
    return 0;
}
