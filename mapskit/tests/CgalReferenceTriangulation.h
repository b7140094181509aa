#pragma once
// The reference triangulation of the tests' oracle and of the triangulation benchmark: CGAL's constrained Delaunay
// triangulation of the rings, with each face marked by how many rings enclose it (faces inside an odd number are
// the polygon's). Answers in the kit's form: points (the input's, then any CGAL adds where constraints cross) and
// triangles clockwise seen from above. Never linked into the client.

#include "mapskit/IPolygonTriangulator.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <span>
#include <vector>

namespace Corvane::Platform::Keelmark::Testing
{

class CgalReferenceTriangulation
{
public:
    [[nodiscard]] PolygonTriangles Triangulate(std::span<const RingPoint> points,
                                               std::span<const std::uint32_t> ringSizes)
    {
        Cdt cdt;
        std::vector<Cdt::Vertex_handle> handles(points.size());
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            handles[i] = cdt.insert(Point(points[i].X, points[i].Z));
            handles[i]->info().Index = static_cast<std::uint32_t>(i);
        }
        std::size_t first = 0;
        for (const std::uint32_t size : ringSizes)
        {
            for (std::size_t i = 0; i < size; ++i)
            {
                const auto a = handles[first + i];
                const auto b = handles[first + (i + 1) % size];
                if (a != b)
                    cdt.insert_constraint(a, b);
            }
            first += size;
        }
        MarkNesting(cdt);

        PolygonTriangles out;
        out.Points.assign(points.begin(), points.end());
        for (auto face = cdt.finite_faces_begin(); face != cdt.finite_faces_end(); ++face)
        {
            if (face->info().Nesting % 2 != 1)
                continue;
            // CGAL's faces wind counter-clockwise; the kit's triangles wind clockwise seen from above.
            out.Indices.push_back(IndexOf(out, face->vertex(0)));
            out.Indices.push_back(IndexOf(out, face->vertex(2)));
            out.Indices.push_back(IndexOf(out, face->vertex(1)));
        }
        return out;
    }

private:
    struct FaceInfo
    {
        int Nesting = -1;
    };
    using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
    using Point = Kernel::Point_2;
    static constexpr std::uint32_t kAdded = std::numeric_limits<std::uint32_t>::max();
    struct VertexInfo
    {
        std::uint32_t Index = kAdded; // CGAL's own vertices, where constraints cross, keep this
    };
    using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<VertexInfo, Kernel>;
    using FaceBase =
        CGAL::Constrained_triangulation_face_base_2<Kernel,
                                                    CGAL::Triangulation_face_base_with_info_2<FaceInfo, Kernel>>;
    using Tds = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
    // Exact predicates with intersecting constraints allowed, so crossing rings still triangulate.
    using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel, Tds, CGAL::Exact_predicates_tag>;

    static std::uint32_t IndexOf(PolygonTriangles& out, Cdt::Vertex_handle vertex)
    {
        if (vertex->info().Index == kAdded)
        {
            vertex->info().Index = static_cast<std::uint32_t>(out.Points.size());
            out.Points.push_back(RingPoint{vertex->point().x(), vertex->point().y()});
        }
        return vertex->info().Index;
    }

    // Floods from the infinite face: crossing a constrained edge enters one ring more.
    static void MarkNesting(Cdt& cdt)
    {
        for (auto face = cdt.all_faces_begin(); face != cdt.all_faces_end(); ++face)
            face->info().Nesting = -1;
        std::deque<Cdt::Edge> border;
        Flood(cdt, cdt.infinite_face(), 0, border);
        while (!border.empty())
        {
            const Cdt::Edge edge = border.front();
            border.pop_front();
            const auto next = edge.first->neighbor(edge.second);
            if (next->info().Nesting == -1)
                Flood(cdt, next, edge.first->info().Nesting + 1, border);
        }
    }

    static void Flood(Cdt& cdt, Cdt::Face_handle start, int nesting, std::deque<Cdt::Edge>& border)
    {
        std::deque<Cdt::Face_handle> queue{start};
        while (!queue.empty())
        {
            const auto face = queue.front();
            queue.pop_front();
            if (face->info().Nesting != -1)
                continue;
            face->info().Nesting = nesting;
            for (int i = 0; i < 3; ++i)
            {
                const auto next = face->neighbor(i);
                if (next->info().Nesting != -1)
                    continue;
                if (cdt.is_constrained(Cdt::Edge(face, i)))
                    border.push_back(Cdt::Edge(face, i));
                else
                    queue.push_back(next);
            }
        }
    }
};

} // namespace Corvane::Platform::Keelmark::Testing
