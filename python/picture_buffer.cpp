#include "python/picture_buffer.h"

#include "python/barcode_job.h"

#include <pybind11/pybind11.h>

#include <memory>

namespace py = pybind11;

namespace ulvetrak_python {

namespace {

// What a view holds while it lives: the job whose pixels it shows, and its shape.
struct lent_picture {
    std::shared_ptr<barcode_job> job;
    Py_ssize_t shape[3];
    Py_ssize_t strides[3];
};

std::uint8_t no_pixels[4];

int get_buffer(PyObject* self, Py_buffer* view, int flags) {
    view->obj = nullptr;
    if ((flags & PyBUF_WRITABLE) == PyBUF_WRITABLE) {
        PyErr_SetString(PyExc_BufferError, "a barcode's picture is read-only");
        return -1;
    }
    try {
        const py::object job_object = py::reinterpret_borrow<py::object>(self).attr("_picture_job")();
        auto lent = std::make_unique<lent_picture>();
        lent->job = job_object.cast<std::shared_ptr<barcode_job>>();
        const std::vector<std::uint8_t>* pixels = nullptr;
        {
            py::gil_scoped_release unlocked;
            pixels = &lent->job->rgba();
        }
        const Py_ssize_t width = lent->job->width(), height = lent->job->height();
        lent->shape[0] = height, lent->shape[1] = width, lent->shape[2] = 4;
        lent->strides[0] = width * 4, lent->strides[1] = 4, lent->strides[2] = 1;
        view->buf = pixels->empty() ? no_pixels : const_cast<std::uint8_t*>(pixels->data());
        view->len = Py_ssize_t(pixels->size());
        view->readonly = 1;
        view->itemsize = 1;
        view->format = (flags & PyBUF_FORMAT) == PyBUF_FORMAT ? const_cast<char*>("B") : nullptr;
        const bool shaped = (flags & PyBUF_ND) == PyBUF_ND;
        view->ndim = shaped ? 3 : 1;
        view->shape = shaped ? lent->shape : nullptr;
        view->strides = (flags & PyBUF_STRIDES) == PyBUF_STRIDES ? lent->strides : nullptr;
        view->suboffsets = nullptr;
        view->internal = lent.release();
        Py_INCREF(self);
        view->obj = self;
        return 0;
    } catch (py::error_already_set& e) {
        e.restore();
    } catch (const std::exception& e) {
        PyErr_SetString(PyExc_ValueError, e.what());
    }
    return -1;
}

void release_buffer(PyObject*, Py_buffer* view) { delete static_cast<lent_picture*>(view->internal); }

PyBufferProcs buffer_procs{get_buffer, release_buffer};

// One type for the process, made ready when the module is first imported;
// it lives as long as the process, as its one reference says.
PyTypeObject picture_type{};

}  // namespace

void add_picture_base(PyObject* module) {
    Py_SET_REFCNT(&picture_type, 1);
    picture_type.tp_name = "ulvetrak._ulvetrak.PictureBase";
    picture_type.tp_basicsize = sizeof(PyObject);
    picture_type.tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_BASETYPE;
    picture_type.tp_doc = "A barcode's picture for the buffer protocol: height x width x 4 bytes (RGBA).";
    picture_type.tp_as_buffer = &buffer_procs;
    picture_type.tp_new = PyType_GenericNew;
    if (PyType_Ready(&picture_type) < 0) throw py::error_already_set();
    Py_INCREF(&picture_type);
    if (PyModule_AddObject(module, "PictureBase", reinterpret_cast<PyObject*>(&picture_type)) != 0) {
        Py_DECREF(&picture_type);
        throw py::error_already_set();
    }
}

}  // namespace ulvetrak_python
