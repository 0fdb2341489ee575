#pragma once

// Thrown from inside a parse to stop it when the document breaks one of the model's limits or
// names a resource that is not loaded; LoadFile catches it and answers its code
// (model/xmlresult.h).
struct TLoadRefusal {
    int m_nCode;
};
