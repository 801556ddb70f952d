#pragma once
// File names of a batch run: a template with one printf-style integer field
// (%d, %05d) taking the line's number from 1, or a directory that receives
// 000001.png, 000002.png, ... (the default format's extension)
#include <string>

namespace ulvetrak_cli {

class output_template {
public:
    // Raises usage_error for a template with no field, several fields or
    // another conversion, unless it names a directory.
    explicit output_template(const std::string& text);
    std::string path_for(long long line_number) const;

private:
    std::string before_, after_;
    int width_ = 0;
    bool zero_pad_ = false;
};

}  // namespace ulvetrak_cli
