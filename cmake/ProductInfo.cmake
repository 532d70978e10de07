# The product's name, version and maker, from project() and VELKOR_COMPANY, as a header for the code
# that shows them (ProductInfo.h, target velkor_product_info).
include_guard (GLOBAL)

configure_file ("${CMAKE_CURRENT_LIST_DIR}/ProductInfo.h.in" "${PROJECT_BINARY_DIR}/product-info/ProductInfo.h" @ONLY)
add_library (velkor_product_info INTERFACE)
target_include_directories (velkor_product_info INTERFACE "${PROJECT_BINARY_DIR}/product-info")
