#include "platform/deflate/compress_rows.h"

#include "platform/deflate/adler32.h"
#include "platform/deflate/constants.h"
#include "platform/deflate/deflate_block.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace lcl::deflate {

namespace {

std::uint64_t load64(const unsigned char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

std::uint32_t load32(const unsigned char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The number of the first bytes of a differing 8-byte word that are equal.
int equal_leading_bytes(std::uint64_t difference) {
    if constexpr (std::endian::native == std::endian::little)
        return std::countr_zero(difference) / 8;
    else
        return std::countl_zero(difference) / 8;
}

// The last position where each hash of four bytes was seen, a table kept
// for the thread and reused by every stream, so that none fills a fresh one.
// A stream stores its positions past an offset beyond those of the streams
// before it, whose entries so read as position 0, as they would in a fresh table.
class position_table {
public:
    explicit position_table(std::size_t stream_size) {
        shared& table = thread_table();
        if (table.next_offset + stream_size > UINT32_MAX) {
            std::fill(table.entries.begin(), table.entries.end(), 0);
            table.next_offset = 0;
        }
        entries_ = table.entries.data();
        offset_ = std::uint32_t(table.next_offset);
        table.next_offset += stream_size;
    }

    // The last position recorded for `key` in this stream, or 0; records `position` in its place.
    std::uint32_t exchange(std::uint32_t key, std::uint32_t position) {
        const std::uint32_t stored = entries_[key];
        entries_[key] = offset_ + position;
        return stored >= offset_ ? stored - offset_ : 0;
    }

private:
    struct shared {
        std::vector<std::uint32_t> entries = std::vector<std::uint32_t>(std::size_t(1) << hash_bits);
        std::uint64_t next_offset = 0;
    };
    static shared& thread_table() {
        thread_local shared table;
        return table;
    }

    std::uint32_t* entries_;
    std::uint32_t offset_;
};

class row_encoder {
public:
    row_encoder(const unsigned char* data, std::size_t row_size, std::size_t row_count)
        : data_(data), size_(row_size * row_count), row_size_(row_size), rows_copyable_(row_size > 0 && row_size <= window_size),
          hash_(size_), block_(std::min(tokens_per_block, size_ / expected_bytes_per_token + 64)),
          out_(zlib_header, sizeof zlib_header), bits_(out_) {
        out_.reserve(size_ / expected_compression + sizeof zlib_header + 4);
    }

    // Codes the rows; those not in `changed_rows` equal the row above.
    std::string compress(std::size_t row_count, std::span<const int> changed_rows) {
        adler_sums checksum = adler_start, last_row_sums;
        std::size_t row = 0;
        for (std::size_t k = 0; k < changed_rows.size();) {
            // Rows changed_rows[k] .. last, one after the other, after those that repeat the row above them.
            const std::size_t first = std::size_t(changed_rows[k]);
            std::size_t last = first;
            while (++k < changed_rows.size() && std::size_t(changed_rows[k]) == last + 1) ++last;
            if (first > row) checksum = repeat_rows(row, first, checksum, last_row_sums);
            for (row = first; row <= last; ++row) code_unique_row(row);
            const std::size_t before_last = (last - first) * row_size_;
            last_row_sums = adler_of(data_ + last * row_size_, row_size_);
            checksum = adler_append(checksum, adler_of(data_ + first * row_size_, before_last), before_last);
            checksum = adler_append(checksum, last_row_sums, row_size_);
        }
        if (row_count > row) checksum = repeat_rows(row, row_count, checksum, last_row_sums);
        block_.write(bits_, true);
        bits_.flush();
        const std::uint32_t adler = adler_checksum(checksum);
        for (int shift = 24; shift >= 0; shift -= 8) out_ += char(adler >> shift & 0xFF);
        return std::move(out_);
    }

private:
    // Codes rows [from, to), each equal to the row above, whose sums are
    // `above_sums`, and returns the checksum with them.
    adler_sums repeat_rows(std::size_t from, std::size_t to, adler_sums checksum, adler_sums above_sums) {
        code_repeated_rows(to);
        const std::size_t repeats = to - from;
        return adler_append(checksum, adler_repeat(above_sums, row_size_, repeats), repeats * row_size_);
    }

    // How many bytes from `at` on equal those `distance` bytes before, at most `limit`.
    std::size_t equal_length(std::size_t at, std::size_t distance, std::size_t limit) const {
        const unsigned char* p = data_ + at;
        const unsigned char* q = p - distance;
        std::size_t length = 0;
        for (; length + 8 <= limit; length += 8)
            if (const std::uint64_t difference = load64(p + length) ^ load64(q + length))
                return length + std::size_t(equal_leading_bytes(difference));
        while (length < limit && p[length] == q[length]) ++length;
        return length;
    }

    // The bytes up to the end of rows equal to the rows above, and as far
    // past as the bytes stay equal, copied from one row above.
    void code_repeated_rows(std::size_t end_row) {
        const std::size_t end = end_row * row_size_;
        if (position_ >= end) return;
        const std::size_t length = end - position_ + equal_length(end, row_size_, size_ - end);
        if (length < min_copy) {
            while (position_ < end) literal();
            return;
        }
        copy(length, row_size_);
    }

    struct copy_found {
        std::size_t length = 0;  // 0 for none
        std::size_t distance = 0;
    };

    // The longest of three candidates for a copy at `at`: the row above, a
    // run of the previous byte, and the last position with the same next
    // four bytes (a stale or colliding entry is only a candidate that fails).
    copy_found best_copy_at(std::size_t at) {
        const std::size_t limit = std::min<std::size_t>(max_copy, size_ - at);
        copy_found best;
        const auto consider = [&](std::size_t distance, std::size_t min_length) {
            const std::size_t length = equal_length(at, distance, limit);
            if (length >= min_length && length > best.length) best = {length, distance};
        };
        if (rows_copyable_ && at >= row_size_) consider(row_size_, min_copy);
        if (at >= 1 && row_size_ != 1) consider(1, min_copy);
        // A hashed candidate needs its four bytes equal: most that collide differ in the first word.
        if (const std::size_t distance = hashed_distance(at); distance != 0 && load32(data_ + at) == load32(data_ + at - distance))
            consider(distance, min_hashed_copy);
        return best;
    }

    // The bytes of a row unlike the one above, each the start of the best
    // copy found there or a literal. A copy may run on into the next rows,
    // and may even cover this one.
    void code_unique_row(std::size_t row) {
        const std::size_t end = (row + 1) * row_size_;
        while (position_ < end) {
            const copy_found found = best_copy_at(position_);
            if (found.length == 0) {
                literal();
                continue;
            }
            if (found.length < hashed_copy_limit)
                for (std::size_t at = position_ + 1; at < position_ + found.length; ++at) hashed_distance(at);
            copy(found.length, found.distance);
        }
    }

    // The distance to the last position whose next four bytes hashed like
    // those at `at`, or 0 if none in reach; records `at` in its place.
    // Positions are kept in 32 bits and the distance taken modulo 2^32.
    std::size_t hashed_distance(std::size_t at) {
        if (at + 4 > size_) return 0;
        const std::uint32_t key = (load32(data_ + at) * 0x9E3779B1u) >> (32 - hash_bits);
        const std::uint32_t here = std::uint32_t(at);
        const std::size_t distance = std::uint32_t(here - hash_.exchange(key, here));
        // Distances 1 and a row are tried anyway.
        const bool in_reach = distance >= 2 && distance <= std::min(window_size, at) && distance != row_size_;
        return in_reach ? distance : 0;
    }

    void literal() {
        end_block_when_full();
        block_.literal(data_[position_]);
        ++position_;
    }

    // A copy of any length of at least min_copy, cut into pieces of at most
    // max_copy, none shorter than min_copy.
    void copy(std::size_t length, std::size_t distance) {
        position_ += length;
        while (length > max_copy) {
            const std::size_t piece = length - max_copy >= min_copy ? max_copy : length - min_copy;
            end_block_when_full();
            block_.copy(unsigned(piece), unsigned(distance));
            length -= piece;
        }
        end_block_when_full();
        block_.copy(unsigned(length), unsigned(distance));
    }

    void end_block_when_full() {
        if (block_.size() == tokens_per_block) block_.write(bits_, false);
    }

    const unsigned char* const data_;
    const std::size_t size_;
    const std::size_t row_size_;
    const bool rows_copyable_;
    std::size_t position_ = 0;  // the first byte not yet coded
    position_table hash_;
    deflate_block block_;
    std::string out_;
    bit_writer bits_;
};

}  // namespace

std::string compress_rows(const unsigned char* data, std::size_t row_size, std::size_t row_count, std::span<const int> changed_rows) {
    if (row_size == 0 || row_size > window_size) return compress_rows(data, row_size, row_count);
    return row_encoder(data, row_size, row_count).compress(row_count, changed_rows);
}

std::string compress_rows(const unsigned char* data, std::size_t row_size, std::size_t row_count) {
    // Rows too wide to copy from the row above are coded each as a row of its own.
    const bool copyable = row_size > 0 && row_size <= window_size;
    std::vector<int> changed;
    for (std::size_t row = 0; row < row_count; ++row)
        if (row == 0 || !copyable || std::memcmp(data + row * row_size, data + (row - 1) * row_size, row_size) != 0)
            changed.push_back(int(row));
    return row_encoder(data, row_size, row_count).compress(row_count, changed);
}

}  // namespace lcl::deflate
