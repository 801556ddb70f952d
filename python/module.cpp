// The extension module ulvetrak._ulvetrak, under the Python package of
// python/ulvetrak/: jobs made by the command's option table and rendered
// without the interpreter's lock, the option and kind tables, whole-file
// writes, and the base type that lends a barcode's picture to the buffer
// protocol.
#include "python/barcode_job.h"
#include "python/picture_buffer.h"

#include "cli/form_file.h"
#include "control/rendering.h"
#include "symbologies/symbology.h"

#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <stdexcept>

namespace py = pybind11;
using ulvetrak_python::barcode_job;

namespace {

std::optional<ulvetrak_python::stored_form> form_of(const std::optional<py::bytes>& description, const std::string& name,
                                                    const std::string& component) {
    if (!description) return std::nullopt;
    return ulvetrak_python::stored_form{std::string(*description), name, component};
}

std::shared_ptr<barcode_job> make_job(const std::vector<std::string>& args, const std::string& output,
                                      const std::optional<py::bytes>& description, const std::string& name,
                                      const std::string& component) {
    auto job = std::make_shared<barcode_job>(args, output, form_of(description, name, component));
    py::gil_scoped_release unlocked;
    job->render();
    return job;
}

// One call's file: its bytes, or the job when the check refuses the code.
py::object render_file(const std::vector<std::string>& args, const std::string& output) {
    auto job = std::make_shared<barcode_job>(args, output, std::nullopt);
    std::string bytes;
    {
        py::gil_scoped_release unlocked;
        job->render();
        if (!job->refused()) bytes = job->bytes(output);
    }
    if (job->refused()) return py::cast(job);
    return py::bytes(bytes);
}

py::list findings_of(const barcode_job& job) {
    py::list findings;
    for (const ulvetraku::finding& f : job.check().findings)
        findings.append(py::make_tuple(f.level == ulvetraku::severity::error ? "error" : "warning", f.position, f.message));
    return findings;
}

void write_whole(const std::string& path, const py::bytes& data) {
    const std::string bytes(data);
    try {
        py::gil_scoped_release unlocked;
        ulvetraku::write_bytes(path, bytes);
    } catch (const std::runtime_error& e) {
        PyErr_SetString(PyExc_OSError, e.what());
        throw py::error_already_set();
    }
}

py::bytes form_file(const std::string& path) {
    try {
        return py::bytes(ulvetrak_cli::read_form_file(path));
    } catch (const std::runtime_error& e) {
        PyErr_SetString(PyExc_OSError, e.what());
        throw py::error_already_set();
    }
}

}  // namespace

PYBIND11_MODULE(_ulvetrak, m) {
    m.doc() = "The compiled part of the ulvetrak package; use the package's names instead.";
    py::register_exception_translator([](std::exception_ptr p) {
        try {
            if (p) std::rethrow_exception(p);
        } catch (const std::runtime_error& e) {  // usage errors, forms, sizes beyond the bitmap limits
            PyErr_SetString(PyExc_ValueError, e.what());
        }
    });

    py::class_<barcode_job, std::shared_ptr<barcode_job>>(m, "Job", "One control made and rendered as the command makes it.")
        .def_property_readonly("refused", &barcode_job::refused)
        .def_property_readonly("refusal", &barcode_job::refusal)
        .def_property_readonly("findings", &findings_of)
        .def_property_readonly("scanned",
                               [](const barcode_job& job) -> std::optional<py::bytes> {
                                   if (!job.check().readable) return std::nullopt;
                                   return py::bytes(job.check().scanned);
                               })
        .def_property_readonly("pattern", [](barcode_job& job) { return py::bytes(job.pattern()); })
        .def_property_readonly("width", &barcode_job::width)
        .def_property_readonly("height", &barcode_job::height)
        .def(
            "file_bytes",
            [](barcode_job& job, const std::string& path) {
                std::string bytes;
                {
                    py::gil_scoped_release unlocked;
                    bytes = job.bytes(path);
                }
                return py::bytes(bytes);
            },
            py::arg("path"));

    m.def("make_job", &make_job, py::arg("args"), py::arg("output"), py::arg("form") = std::nullopt,
          py::arg("form_name") = "", py::arg("component") = "");
    m.def(
        "check_arguments", [](const std::vector<std::string>& args) { ulvetrak_cli::parse_command_line(args); },
        py::arg("args"));
    m.def("render_file", &render_file, py::arg("args"), py::arg("output"));
    m.def("vector_path", &ulvetrak_python::vector_path, py::arg("path"));
    m.def("write_whole", &write_whole, py::arg("path"), py::arg("data"));
    m.def("read_form_file", &form_file, py::arg("path"));
    m.def("long_options", [] {
        py::list names;
        for (const ulvetrak_cli::long_option& o : ulvetrak_cli::long_options())
            names.append(py::make_tuple(std::string(o.name), o.takes_value));
        return names;
    });
    m.def("kinds", [] {
        py::list rows;
        for (const ulvetraku::symbology& row : ulvetraku::symbologies)
            rows.append(py::make_tuple(std::string(row.command_name), std::string(row.alias), std::string(row.identifier)));
        return rows;
    });
    ulvetrak_python::add_picture_base(m.ptr());
}
