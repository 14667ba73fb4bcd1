#pragma once

// The three reference requests and the texts they generate, shared by the generator's and the
// command line's tests.

#include "core/PropertyRequest.h"

#include <initializer_list>
#include <string>

namespace tavrolin::examples {

// Each line followed by CR LF.
inline std::u16string CrLfLines(std::initializer_list<const char16_t*> lines) {
    std::u16string text;
    for (const char16_t* line : lines) text.append(line).append(u"\r\n");
    return text;
}

struct WorkedExample {
    PropertyRequest Request;
    GeneratedProperty Expected;
};

inline WorkedExample CountExample() {
    PropertyRequest r;
    r.Name = u"Count";
    r.MemberVariable = u"m_Count";
    r.InitValue = u"0";
    r.DataType = u"Long";
    return {r,
            {CrLfLines({u"' member variable for Count property", u"Private m_Count As Long"}), u"m_Count = 0",
             CrLfLines({u"", u"' The Count property", u"", u"Property Get Count() As Long", u"\tCount = m_Count",
                        u"End Property", u"", u"Property Let Count(ByVal newValue As Long)",
                        u"\tm_Count = newValue", u"End Property", u""})}};
}

inline WorkedExample ValueExample() {
    PropertyRequest r;
    r.Name = u"Value";
    r.Arguments = u"ByVal Index As Long";
    r.MemberVariable = u"m_Values";
    r.DataType = u"Variant";
    r.ObjectState = 1;
    r.Kind = PropertyKind::WriteOnceReadMany;
    r.Scope = Scope::PublicExplicit;
    r.Description = u"Value at a position\r\nof the list";
    return {r,
            {CrLfLines({u"' member variable for Value property", u"Private m_Values As Variant"}), u"",
             CrLfLines({u"",
                        u"' Value at a position",
                        u"' of the list",
                        u"",
                        u"Public Property Get Value(ByVal Index As Long) As Variant",
                        u"\tIf IsObject(m_Values(Index)) Then",
                        u"\t\tSet Value = m_Values(Index)",
                        u"\tElse",
                        u"\t\tValue = m_Values(Index)",
                        u"\tEnd If",
                        u"End Property",
                        u"",
                        u"Public Property Let Value(ByVal Index As Long, ByVal newValue As Variant)",
                        u"\tStatic InitDone As Boolean",
                        u"\tIf InitDone Then Exit Property",
                        u"\tInitDone = True",
                        u"\tm_Values(Index) = newValue",
                        u"End Property",
                        u"",
                        u"Public Property Set Value(ByVal Index As Long, ByVal newValue As Variant)",
                        u"\tStatic InitDone As Boolean",
                        u"\tIf InitDone Then Exit Property",
                        u"\tInitDone = True",
                        u"\tSet m_Values(Index) = newValue",
                        u"End Property",
                        u""})}};
}

inline WorkedExample ItemsExample() {
    PropertyRequest r;
    r.Name = u"Items";
    r.MemberVariable = u"m_Items";
    r.DataType = u"Collection";
    r.ObjectState = 1;
    r.Kind = PropertyKind::ReadOnly;
    return {r,
            {CrLfLines({u"' member variable for Items property", u"Private m_Items As Collection"}),
             u"Set m_Items = New Collection",
             CrLfLines({u"", u"' The Items property", u"", u"Property Get Items() As Collection",
                        u"\tSet Items = m_Items", u"End Property", u""})}};
}

}  // namespace tavrolin::examples
