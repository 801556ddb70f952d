#pragma once
// The base type PictureBase, whose instances lend a barcode's picture to the
// buffer protocol (memoryview, numpy.asarray): height x width x 4 bytes, R,
// G, B and A, read-only. The picture comes from the instance's
// _picture_job() method; each view keeps the job it reads alive until it is
// released, so that a later change of the barcode leaves it intact.
#include <Python.h>

namespace ulvetrak_python {

// Adds PictureBase to the module; raises a Python error on failure.
void add_picture_base(PyObject* module);

}  // namespace ulvetrak_python
