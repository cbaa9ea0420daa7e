#pragma once
// Turning a fuzzer's bytes into the inputs of the program's functions.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace pagewick::fuzz {

// Reads the fuzzer's bytes front to back; past the end everything reads as zero or empty.
class Input {
public:
    Input(const uint8_t* data, size_t size) : m_data(data), m_size(size) { }

    bool flag() { return (byte() & 1) != 0; }
    uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }

    // Text of up to maxLength characters, mostly one character a byte so that markup and
    // ASCII letters come up often; a few bytes stand for the characters that have broken
    // editors before: line ends of every kind, the no-break space, the Kelvin sign, a
    // character outside the Basic Multilingual Plane and a lone surrogate.
    QString text(qsizetype maxLength)
    {
        QString out;
        while (m_pos < m_size && out.size() < maxLength) {
            const uint8_t b = m_data[m_pos++];
            if (b == 0xFF) // ends this piece of text
                break;
            switch (b) {
            case 0xF0:
                out += QChar(0x212A);
                break;
            case 0xF1:
                out += QStringLiteral("\U0001F600");
                break;
            case 0xF2:
                out += QChar(0xD800);
                break;
            case 0xF3:
                out += QChar(0x2029);
                break;
            case 0xF4:
                out += QChar(0xFDD0);
                break;
            case 0xF5:
                out += QStringLiteral("\r\n");
                break;
            case 0xF6:
                out += QChar(0x2028);
                break;
            default:
                out += QChar(b);
                break;
            }
        }
        return out;
    }

    QString rest() { return text(1 << 20); }

    QByteArray restBytes()
    {
        QByteArray out(reinterpret_cast<const char*>(m_data + m_pos), qsizetype(m_size - m_pos));
        m_pos = m_size;
        return out;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// A broken property: abort so the fuzzer keeps the input.
[[noreturn]] void fail(const char* what);

} // namespace pagewick::fuzz
